-- The receivable and payable database of Ledrin, shipped empty. Made with:
--   sqlite3 应收应付汇总.mdb < 应收应付汇总.sql
-- Ledrin records every line of its monthly receivable and payable ledgers here and reads a
-- year back for the year-to-date workbook. It never creates the file or the tables; the
-- columns must stay in this order.
CREATE TABLE 应收款 (公司代号 TEXT, 公司名称 TEXT, 年份 TEXT, 日期 TEXT, 凭证号码 TEXT, 借方 TEXT, 贷方 TEXT);
CREATE TABLE 应付款 (公司代号 TEXT, 公司名称 TEXT, 年份 TEXT, 日期 TEXT, 凭证号码 TEXT, 借方 TEXT, 贷方 TEXT);
