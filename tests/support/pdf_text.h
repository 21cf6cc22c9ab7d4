#pragma once
// What a PDF file reads as, for the tests of printed pages and filed PDF files.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testfiles {

// The text of the PDF file through pdftotext (UTF-8), its pages separated by form feeds; options
// such as "-bbox" or "-layout" go before the file. "<pdftotext failed: ...>" when it cannot read it.
inline QString PdfText(const QString& path, const QStringList& options = {})
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testfiles
