#include "platform/workbook_biff.h"

#include "platform/workbook_access.h"
#include "platform/workbook_biff_extent.h"
#include "platform/workbook_xlsx.h"

#include <QElapsedTimer>
#include <QFile>

#include <freexl.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace platform {

bool IsBinaryWorkbook(const QByteArray& head)
{
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return head.startsWith(compound);
}

bool IsEncryptedPackage(const QString& path)
{
    // A password-protected .xlsx is a compound file whose streams hold the encrypted package;
    // the stream's name, in UTF-16, stands in the file's directory.
    static const QByteArray name = QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray tail;
    for (qint64 read = 0; read < qint64(256) * 1024 * 1024;) {
        const QByteArray chunk = f.read(1 << 20);
        if (chunk.isEmpty())
            break;
        read += chunk.size();
        const QByteArray window = tail + chunk;
        if (window.contains(name))
            return true;
        tail = window.right(name.size());
    }
    return false;
}

namespace {

// What the reading process hands back, one record after the other.
enum Record : char {
    SheetRecord = 'S',   // name
    NumberRecord = 'N',  // row, column, value
    TextRecord = 'T',    // row, column, text
    DateRecord = 'D',    // row, column, yyyy-mm-dd
    Password = 'P',
    Oversized = 'O',  // the cells the sheets declare
    Failed = 'F',  // the library's error code
    End = 'E',
};

constexpr int TimeLimitMs = 30000;
constexpr qsizetype MaxReplyBytes = qsizetype(512) * 1024 * 1024;

// ------------------------------------------------------------ the reading process

class Out {
public:
    explicit Out(int fd) : fd_(fd) {}
    ~Out() { flush(); }
    void put(const void* data, size_t n)
    {
        const char* p = static_cast<const char*>(data);
        buffer_.insert(buffer_.end(), p, p + n);
        if (buffer_.size() > 65536)
            flush();
    }
    void tag(Record r) { put(&r, 1); }
    template <typename T>
    void value(T v)
    {
        put(&v, sizeof v);
    }
    void text(const char* s)
    {
        const quint32 n = s ? quint32(std::strlen(s)) : 0;
        value(n);
        put(s, n);
    }
    void flush()
    {
        size_t done = 0;
        while (done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            done += size_t(n);
        }
        buffer_.clear();
    }

private:
    int fd_;
    std::vector<char> buffer_;
};

// The file's bytes, read with the system's calls (this runs in the child); empty when it cannot
// be read.
QByteArray wholeFile(const QByteArray& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    return bytes;
}

// Runs in the child: reads the file with the library and writes the records. The library may
// crash on a damaged file; only this process goes.
[[noreturn]] void readInChild(const QByteArray& path, int fd)
{
    rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    // What the library (or a checker around it) says when it fails is not the user's to read.
    if (const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC); quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
#if !defined(__SANITIZE_ADDRESS__)
    rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};  // a damaged file must not take the machine's memory
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    Out out(fd);
    // The library allocates every cell the sheets declare: a file declaring far more than it
    // holds is refused before it gets there.
    if (const std::optional<BiffExtent> extent = ReadBiffExtent(wholeFile(path)); extent && !BiffExtentFits(*extent)) {
        out.tag(Oversized);
        out.value(qint64(extent->declaredCells));
        out.flush();
        ::_exit(0);
    }
    const void* h = nullptr;
    int rc = freexl_open(path.constData(), &h);
    unsigned int info = 0;
    unsigned int sheets = 0;
    if (rc == FREEXL_OK && freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != FREEXL_BIFF_PLAIN) {
        out.tag(Password);
        out.flush();
        ::_exit(0);
    }
    if (rc == FREEXL_OK)
        rc = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned int i = 0; rc == FREEXL_OK && i < sheets && i < 65535; ++i) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        rc = freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name);
        if (rc == FREEXL_OK)
            rc = freexl_select_active_worksheet(h, static_cast<unsigned short>(i));
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(h, &rows, &columns);
        if (rc != FREEXL_OK)
            break;
        out.tag(SheetRecord);
        out.text(name);
        rows = std::min(rows, unsigned(MaxSheetRows));
        columns = std::min(columns, static_cast<unsigned short>(MaxSheetColumns));
        for (unsigned int r = 0; rc == FREEXL_OK && r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                rc = freexl_get_cell_value(h, r, c, &v);
                if (rc != FREEXL_OK)
                    break;
                const auto at = [&](Record kind) {
                    out.tag(kind);
                    out.value(quint32(r));
                    out.value(quint16(c));
                };
                switch (v.type) {
                case FREEXL_CELL_INT:
                    at(NumberRecord);
                    out.value(double(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    at(NumberRecord);
                    out.value(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    at(TextRecord);
                    out.text(v.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                    at(DateRecord);
                    out.text(v.value.text_value);
                    break;
                default:
                    break;
                }
            }
        }
    }
    if (rc != FREEXL_OK) {
        out.tag(Failed);
        out.value(qint32(rc));
    } else {
        out.tag(End);
    }
    out.flush();
    ::_exit(0);
}

// ------------------------------------------------------------ the program's side

// Runs the reading process; false when it crashed, hung, or could not be started.
bool runReader(const QString& path, QByteArray& reply)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const QByteArray name = QFile::encodeName(path);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        readInChild(name, fds[1]);
    }
    ::close(fds[1]);
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    char chunk[65536];
    for (;;) {
        const qint64 left = TimeLimitMs - clock.elapsed();
        pollfd p{fds[0], POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ok = false;  // time is up
            break;
        }
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (reply.size() + n > MaxReplyBytes) {
            ok = false;
            break;
        }
        reply.append(chunk, n);
    }
    ::close(fds[0]);
    if (!ok)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString reason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("文件不存在或不能读取");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("内存不足");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("文件中没有工作簿");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("文字的编码无法识别");
    default:
        return QStringLiteral("文件已损坏（代码 %1）").arg(code);
    }
}

// Reads the records back, trusting nothing in them.
class Reply {
public:
    explicit Reply(const QByteArray& bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    bool tag(char& out) { return take(&out, 1); }
    template <typename T>
    bool value(T& out)
    {
        return take(&out, sizeof out);
    }
    bool text(QString& out)
    {
        quint32 n = 0;
        if (!value(n) || n > quint32(bytes_.size() - at_))
            return false;
        out = QString::fromUtf8(bytes_.constData() + at_, qsizetype(n));
        at_ += n;
        return true;
    }

private:
    bool take(void* out, size_t n)
    {
        if (qsizetype(n) > bytes_.size() - at_)
            return false;
        std::memcpy(out, bytes_.constData() + at_, n);
        at_ += qsizetype(n);
        return true;
    }
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

}  // namespace

WorkbookStatus ReadBinaryWorkbook(const QString& path, Workbook& out)
{
    const WorkbookStatus notAWorkbook = WorkbookStatus::Failure(QStringLiteral("文件“%1”不是工作簿").arg(path));
    QByteArray bytes;
    if (!runReader(path, bytes))
        return notAWorkbook;
    Reply reply(bytes);
    Workbook wb;
    ReadSheets added(wb);
    Sheet* sheet = nullptr;
    int dateStyle = -1;
    int cells = 0;
    char tag = 0;
    while (reply.tag(tag)) {
        if (tag == End && reply.atEnd())
            break;
        if (tag == Password)
            return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”设有密码，不能读取").arg(path));
        if (tag == Oversized) {
            qint64 declared = 0;
            if (!reply.value(declared))
                return notAWorkbook;
            return WorkbookStatus::Failure(
                QStringLiteral("工作簿“%1”不能读取：它的工作表声明了%2个单元格，远远超过文件里实有的内容，文件可能已损坏。"
                               "请用电子表格程序打开它，另存为 .xlsx 后再用。")
                    .arg(path)
                    .arg(declared));
        }
        if (tag == Failed) {
            qint32 code = 0;
            if (!reply.value(code))
                return notAWorkbook;
            return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”不能读取：%2").arg(path, reason(code)));
        }
        if (tag == SheetRecord) {
            QString name;
            if (!reply.text(name))
                return notAWorkbook;
            if (const WorkbookStatus named = CheckReadSheetName(path, name); !named)
                return named;
            sheet = &added.add(name);
            dateStyle = -1;
            continue;
        }
        quint32 row = 0;
        quint16 column = 0;
        if (!sheet || (tag != NumberRecord && tag != TextRecord && tag != DateRecord) || !reply.value(row)
            || !reply.value(column) || row >= quint32(MaxSheetRows) || column >= MaxSheetColumns)
            return notAWorkbook;
        if (++cells > MaxReadCells)
            return WorkbookStatus::Failure(
                QStringLiteral("工作簿“%1”过大，不能打开（单元格超过 %2 个）").arg(path).arg(MaxReadCells));
        CellValue value;
        int style = -1;
        if (tag == NumberRecord) {
            double v = 0;
            if (!reply.value(v) || !std::isfinite(v))
                return notAWorkbook;
            value = CellValue::Number(v);
        } else {
            QString text;
            if (!reply.text(text))
                return notAWorkbook;
            const QDate d = tag == DateRecord ? QDate::fromString(text, Qt::ISODate) : QDate();
            if (d.isValid()) {
                // A date shows as one, as in the file's own format.
                if (dateStyle < 0) {
                    CellStyle s = sheet->normalStyle();
                    s.numberFormat = QStringLiteral("yyyy-m-d");
                    dateStyle = SheetAccess::intern(*sheet, s);
                }
                value = CellValue::Date(d);
                style = dateStyle;
            } else {
                value = CellValue::Text(text);
            }
        }
        if (value.isText() && value.text().isEmpty())
            continue;
        SheetAccess::setCell(*sheet, int(row) + 1, int(column) + 1, value, style);
    }
    if (tag != End || !reply.atEnd())
        return notAWorkbook;
    if (wb.sheetCount() == 0)
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”中没有工作表").arg(path));
    out = std::move(wb);
    return {};
}

}  // namespace platform
