#pragma once
// Shared by the tests that run the built ledrin-run: a copy of Ledrin's program folder as the
// install tree ships it, in a temporary folder of its own, and a run of one menu item on it.
#include "../accounting/main_window_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace runtest {

// The program folder is "<temporary>/<root>/手工帐Ledrin" (the usual root's name holds a blank);
// the runner writes its pages to "<temporary>/out".
class ShippedBooks {
public:
    explicit ShippedBooks(const QString& root = QStringLiteral("My Books"))
        : root_(dir_.path() + QLatin1Char('/') + root),
          folder_(root_ + QStringLiteral("/手工帐Ledrin")),
          out_(dir_.path() + QStringLiteral("/out"))
    {
    }

    // Copies the shipped files; false when one could not be copied.
    bool copy() const
    {
        // Cleaned: a test's own folder has no data/ to step out of.
        return testfiles::CopyTree(QDir::cleanPath(mainwindowtest::ShippedProgramFolder()), folder_);
    }

    QString temporary() const { return dir_.path(); }
    const QString& root() const { return root_; }
    const QString& folder() const { return folder_; }
    const QString& out() const { return out_; }
    QString path(const QString& relative) const { return folder_ + QLatin1Char('/') + relative; }

    // ledrin-run on this folder with today's date `date` and menu item `item`, then the answers
    // and keys given; `environment` as RunProgram takes it.
    testfiles::ProgramRun run(const QString& date, const QString& item, const QStringList& more = {},
                              const QStringList& environment = {}) const
    {
        return testfiles::RunProgram(QStringLiteral(LEDRIN_RUN),
                                     QStringList{"--folder", folder_, "--date", date, "--item", item, "--out", out_} + more,
                                     environment);
    }

private:
    QTemporaryDir dir_;
    QString root_;
    QString folder_;
    QString out_;
};

}  // namespace runtest
