#pragma once
#include <QByteArrayView>

// Where a row line of SR is cut into its five fields (code 10, name 20, debit 20, credit 20,
// company code 20). The reading rule cuts at character positions, while every writer lays the
// fields out by GBK bytes: each Chinese character of the name moves the later cuts one byte to
// the right, into the leading blanks of the right-aligned fields. An amount too long for that
// (an old or hand-edited SR: 应交税金－应交增值税 with a credit of 12345678.90) is cut inside
// its text, and both halves may still read as numbers (a debit of 1.00, a credit of 2345678.90).
// Used by the store's scan only, so every run sees the same verdict.

namespace voucher_scan {

enum class RowFit {
    Characters,  // no cut falls inside a text: the reading rule's cut reads the row whole
    Bytes,       // that cut would split a text and the byte layout splits none: read by bytes
    NotWhole,    // both split a text: read as the reading rule reads it, and named by the runs
};

// `ends` holds the byte offset after each field as the character cut gives it (the line is
// valid GBK); for Bytes they are replaced by the offsets of the byte layout. A cut splits a text
// when the bytes on both sides of it are not blanks; the cuts after the name, the debit and the
// credit are checked (the code is ASCII, so its cut never moves).
RowFit FitRowCut(QByteArrayView line, qsizetype (&ends)[5]);

}  // namespace voucher_scan
