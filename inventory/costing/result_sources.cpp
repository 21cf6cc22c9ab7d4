/*
 * Decides whether the month's result files still match the files they were made from. Record
 * stores a result's fingerprint, the button that made it and the fingerprints of its inputs; the
 * constructor reads those lines back, and Current compares them with the files on disk, refusing
 * with a message at the first difference. Print and Read cache what they find, so one object works
 * from one state of a file until Record replaces it. PrintAhead reads a batch on a worker, and
 * TakeAhead moves that batch into the same caches before they are consulted.
 */
#include "inventory/costing/result_sources.h"

#include "common/gbk.h"
#include "common/numbers.h"
#include "common/run_ahead.h"
#include "common/text_file.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>

#include <algorithm>

namespace stockel {
namespace {

struct Named {
    MonthFile file;
    const char* name;
};
// These names are written to the sources file and matched when it is read, so changing one makes
// existing lines unreadable. They must hold no blank and no equals sign, which separate the parts
// of a line. Their order is the order of the lines written.
constexpr Named kNames[] = {
    {MonthFile::MingXiSYJC, "MingXi.SYJC"}, {MonthFile::MingXiBYGR, "MingXi.BYGR"}, {MonthFile::MingXiBYHY, "MingXi.BYHY"},
    {MonthFile::JieGuoSYJC, "JieGuo.SYJC"}, {MonthFile::JieGuoBYGR, "JieGuo.BYGR"}, {MonthFile::JieGuoBYHY, "JieGuo.BYHY"},
    {MonthFile::JieGuoBYJC, "JieGuo.BYJC"},
};

QString nameOf(MonthFile file)
{
    for (const Named& n : kNames)
        if (n.file == file)
            return QString::fromLatin1(n.name);
    return QString();
}

bool fileNamed(const QString& name, MonthFile& file)
{
    for (const Named& n : kNames)
        if (name == QLatin1String(n.name)) {
            file = n.file;
            return true;
        }
    return false;
}

bool isDetail(MonthFile file)
{
    return file == MonthFile::MingXiSYJC || file == MonthFile::MingXiBYGR || file == MonthFile::MingXiBYHY;
}

// The buttons to press again, from `first` on: a summary is followed by both calculations, the
// consumption costing by the closing stock.
QString pressAgain(const QString& first)
{
    QStringList buttons{first};
    // A summary as `first` names three buttons, the costing two and the closing stock one.
    if (first != kCostingCaption && first != kClosingCaption)
        buttons << kCostingCaption;
    if (first != kClosingCaption)
        buttons << kClosingCaption;
    for (QString& b : buttons)
        b = QStringLiteral("“%1”").arg(b);
    return buttons.join(QStringLiteral("、"));
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A file that cannot be read has no fingerprint that a line could name.
QString fingerprintOf(const FileBytes& read)
{
    return read.status ? FileFingerprint(&read.bytes) : read.status.notFound ? FileFingerprint(nullptr) : QStringLiteral("?");
}

void addOnce(std::vector<MonthFile>& files, MonthFile file)
{
    if (std::find(files.begin(), files.end(), file) == files.end())
        files.push_back(file);
}

// What to do, after the buttons to press: those pressed in this run are grey until a restart.
const QString kAgain = QStringLiteral("请依次重新按%1，再做这一步；这一次什么也没有写。\n"
                                      "（本次运行中已经按过、变灰的按钮，要重新启动Stockel才能再按。）");
const QString kFirst = QStringLiteral("请依次按%1，再做这一步；这一次什么也没有写。");

}  // namespace

QString SummaryCaption(MonthFile detail)
{
    switch (detail) {
    case MonthFile::MingXiSYJC: return QStringLiteral("上月结存汇总");
    case MonthFile::MingXiBYGR: return QStringLiteral("本月购入汇总");
    // Any other file ends up here too, so a caller checks isDetail first, as Current does.
    default: return QStringLiteral("本月耗用汇总");
    }
}

QString ResultSourcesPath(const StockelState& state)
{
    return platform::ProgramPath(state.BenQi + QStringLiteral("/结果/.JieGuo.sources"));
}

ResultSources::ResultSources(const StockelState& state) : state_(state), path_(ResultSourcesPath(state))
{
    QByteArray bytes;
    const common::FileStatus got = common::ReadFileBytes(path_, bytes);
    if (!got) {
        // A missing file leaves no lines, and Current then has nothing to compare and passes. A
        // file that exists but cannot be read is remembered instead, and makes Current refuse.
        if (!got.notFound)
            readError_ = got.error;
        return;
    }
    // A line that does not read as the writer writes it tells of nothing.
    for (const QByteArray& raw : common::SplitLines(bytes)) {
        QString text;
        if (!common::FromGbk(raw, text))
            continue;
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        MonthFile result;
        // A line is the result's name, its fingerprint, the maker and then name=fingerprint for
        // each input, so three parts are the least. The split at blanks means that neither
        // fingerprint nor maker may contain one.
        if (parts.size() < 3 || !fileNamed(parts[0], result))
            continue;
        Line line{parts[1], parts[2], {}};
        bool whole = true;
        for (qsizetype i = 3; i < parts.size() && whole; ++i) {
            const qsizetype eq = parts[i].indexOf(QLatin1Char('='));
            MonthFile input;
            // One bad input discards the whole line; keeping the rest would let a change in the
            // dropped input go unnoticed.
            whole = eq > 0 && fileNamed(parts[i].left(eq), input);
            if (whole)
                line.inputs.emplace_back(input, parts[i].mid(eq + 1));
        }
        if (whole)
            lines_.insert(static_cast<int>(result), line);
    }
}

QString ResultSources::Print(MonthFile file)
{
    // Must come before the lookup: a file still with the worker is not in the cache yet, and would
    // be read a second time here.
    TakeAhead(file);
    const auto known = prints_.constFind(static_cast<int>(file));
    if (known != prints_.constEnd())
        return known.value();
    const QString print = fingerprintOf(Read(file));
    prints_.insert(static_cast<int>(file), print);
    return print;
}

// The bytes returned are the ones Print fingerprinted, even if the file has changed on disk since.
// A failed read is cached as well and is not tried again.
FileBytes ResultSources::Read(MonthFile file)
{
    TakeAhead(file);
    auto found = reads_.constFind(static_cast<int>(file));
    if (found == reads_.constEnd()) {
        FileBytes read;
        read.status = common::ReadFileBytes(MonthFilePath(state_.BenQi, file), read.bytes);
        found = reads_.insert(static_cast<int>(file), std::move(read));
    }
    return found.value();
}

void ResultSources::PrintAhead(const std::vector<MonthFile>& files)
{
    // One batch at a time: while one is outstanding a further call does nothing, and its files are
    // read when first asked for.
    if (ahead_.valid())
        return;
    // The worker's own paths.
    std::vector<std::pair<MonthFile, QString>> paths;
    for (MonthFile file : files)
        if (!prints_.contains(static_cast<int>(file)))
            paths.emplace_back(file, MonthFilePath(state_.BenQi, file));
    if (paths.empty())
        return;
    // The worker gets a copy of the paths and returns its finds; it does not touch the caches,
    // which therefore need no lock.
    ahead_ = common::RunAhead([paths] {
        std::vector<Ahead> found;
        for (const auto& [file, path] : paths) {
            FileBytes read;
            read.status = common::ReadFileBytes(path, read.bytes);
            QString print = fingerprintOf(read);
            found.push_back({file, std::move(read), std::move(print)});
        }
        return found;
    });
    for (const auto& path : paths)
        aheadFiles_.push_back(path.first);
}

void ResultSources::TakeAhead(MonthFile file)
{
    if (std::find(aheadFiles_.begin(), aheadFiles_.end(), file) == aheadFiles_.end())
        return;
    // Asking for one file waits for the whole batch and stores all of it. The list is emptied so
    // that the next call returns early, since the result of a future can be taken only once.
    aheadFiles_.clear();
    for (Ahead& found : ahead_.get()) {
        reads_.insert(static_cast<int>(found.file), std::move(found.read));
        prints_.insert(static_cast<int>(found.file), std::move(found.print));
    }
}

const ResultSources::Line* ResultSources::LineOf(MonthFile result)
{
    const auto found = lines_.constFind(static_cast<int>(result));
    // A line speaks only for the exact file it was written with. If the result has been replaced
    // since, its fingerprint differs and the line counts as absent. A result without a line is not
    // read at all.
    if (found == lines_.constEnd() || found.value().print != Print(result))
        return nullptr;
    return &found.value();
}

bool ResultSources::ConsumptionUncosted(MonthFile file)
{
    common::ReadLines read = common::DecodeGbkLines(Read(file).bytes, MonthFilePath(state_.BenQi, file));
    KuCunHang row;
    for (const QString& text : read.lines) {
        FenJieHang(text, row);
        // One line with a quantity is enough; when every quantity is 0 there is nothing to cost
        // and the summary can stand as it is.
        if (common::LeadingNumber(row[ShuLiang]) != 0)
            return true;
    }
    return false;
}

bool ResultSources::Current(std::initializer_list<MonthFile> results, bool costedConsumption,
                            std::optional<MonthFile> remakes)
{
    if (!readError_.isEmpty()) {
        platform::MsgBox(readError_ + QStringLiteral("\n看不出结果文件是从哪些明细得出的，这一次什么也没有写。"),
                         platform::Buttons::Ok, QStringLiteral("错误"));
        return false;
    }
    // The files compared below: the detail files on a worker, the result files here.
    std::vector<MonthFile> details;
    std::vector<MonthFile> others;
    for (MonthFile result : results) {
        // Looked up directly and not through LineOf, which would read the result file before the
        // worker has been started.
        const auto found = lines_.constFind(static_cast<int>(result));
        if (found == lines_.constEnd())
            continue;
        addOnce(others, result);
        // An empty `remakes` equals no result, so then all inputs are collected.
        for (const auto& input : found.value().inputs)
            if (result != remakes || isDetail(input.first))
                addOnce(isDetail(input.first) ? details : others, input.first);
    }
    PrintAhead(details);
    for (MonthFile file : others)
        Print(file);

    for (MonthFile result : results) {
        const Line* line = LineOf(result);
        // A result with no valid line is accepted unchecked, as nothing is known of its inputs.
        if (!line)
            continue;
        for (const auto& [input, print] : line->inputs) {
            // The result about to be made again may lag behind other results but not behind its
            // detail lines. With `remakes` JieGuoBYHY, a changed JieGuo.SYJC among its inputs
            // passes while a changed MingXi.BYHY is refused.
            if ((result == remakes && !isDetail(input)) || Print(input) == print)
                continue;
            // A changed detail file has to be summed again first, so a change in MingXi.BYGR names
            // 本月购入汇总 and both calculations. A changed result file only needs the maker's button
            // and those after it.
            const QString first = isDetail(input) ? SummaryCaption(input) : line->maker;
            platform::MsgBox(QStringLiteral("%1  在按“%2”以后又改动过，%3 里没有这些改动。\n")
                                     .arg(shown(MonthFilePath(state_.BenQi, input)), line->maker,
                                          shown(MonthFilePath(state_.BenQi, result))) +
                                 kAgain.arg(pressAgain(first)),
                             platform::Buttons::Ok, QStringLiteral("提示！"));
            return false;
        }
    }
    if (costedConsumption) {
        const Line* line = LineOf(MonthFile::JieGuoBYHY);
        const QString summary = SummaryCaption(MonthFile::MingXiBYHY);
        // The maker tells the two states of this file apart: the summary and the costing both
        // write it, and the last to do so is on the line.
        if (line && line->maker == summary && ConsumptionUncosted(MonthFile::JieGuoBYHY)) {
            platform::MsgBox(QStringLiteral("%1  是“%2”得出的，耗用还没有按加权平均单价计算金额，"
                                            "结存会把耗用掉的金额算作库存。\n")
                                     .arg(shown(MonthFilePath(state_.BenQi, MonthFile::JieGuoBYHY)), summary) +
                                 kFirst.arg(pressAgain(kCostingCaption)),
                             platform::Buttons::Ok, QStringLiteral("提示！"));
            return false;
        }
    }
    return true;
}

bool ResultSources::Record(MonthFile result, const QString& resultPrint, const QString& maker,
                           std::vector<std::pair<MonthFile, QString>> inputs)
{
    // A costed consumption still comes from the detail lines its summary summed.
    if (result == MonthFile::JieGuoBYHY && maker == kCostingCaption) {
        // LineOf needs the fingerprint of the file as it was before the costing replaced it, so
        // that must already be cached. Otherwise the new file is compared with the old line and
        // the detail inputs are lost.
        if (const Line* summary = LineOf(MonthFile::JieGuoBYHY))
            for (const auto& input : summary->inputs)
                if (isDetail(input.first))
                    inputs.insert(inputs.begin(), input);
    }
    lines_.insert(static_cast<int>(result), Line{resultPrint, maker, std::move(inputs)});
    prints_.insert(static_cast<int>(result), resultPrint);
    // The cached bytes are those of the replaced file; the next Read takes the new ones from disk.
    reads_.remove(static_cast<int>(result));

    QStringList text;
    // The whole file is written again from memory, so the other results keep their lines, while
    // lines the constructor could not read disappear.
    for (const Named& n : kNames) {
        const auto found = lines_.constFind(static_cast<int>(n.file));
        if (found == lines_.constEnd())
            continue;
        QStringList parts{QString::fromLatin1(n.name), found->print, found->maker};
        for (const auto& [input, print] : found->inputs)
            parts << nameOf(input) + QLatin1Char('=') + print;
        text << parts.join(QLatin1Char(' '));
    }
    QByteArray bytes;
    common::FileStatus written = common::EncodeLines(text, bytes);
    if (written)
        written = common::WriteFileAtomic(path_, bytes);
    // Only a file that did not get into place is a failure. An error with the file in place is
    // shown below and still counts as recorded.
    if (!written.inPlace()) {
        platform::MsgBox(written.error + QStringLiteral("\n%1 已经写好，但没有记下它是从哪些文件得出的。")
                                             .arg(shown(MonthFilePath(state_.BenQi, result))),
                         platform::Buttons::Ok, QStringLiteral("错误"));
        return false;
    }
    if (!written)
        platform::MsgBox(written.error, platform::Buttons::Ok, QStringLiteral("提示！"));
    // The sources file now holds what is in memory, so an earlier failure to read it no longer
    // makes Current refuse.
    readError_.clear();
    return true;
}

}  // namespace stockel
