/*
 * Supplies the print queue that print-outs are sent to: a scripted one while one is installed,
 * else the default CUPS destination. DefaultPrintQueue makes the choice on each call and returns a
 * fresh object, or null when neither can be had. CupsQueue works out the paper by falling from the
 * user's options to the printer's defaults to PlainA4, and submits a file together with those same
 * options. The pointer behind scripted() is the state shared by the whole program, and
 * ScriptedPrintQueue objects push and pop themselves on it.
 */
#include "platform/print_queue.h"

#include "platform/cups_library.h"

#include <QFile>
#include <QPageSize>
#include <QSizeF>

namespace platform {
namespace {

// Returns a reference to the pointer itself, so the constructor and destructor of
// ScriptedPrintQueue can assign through it. Null means no scripted queue is installed.
ScriptedPrintQueue*& scripted()
{
    static ScriptedPrintQueue* current = nullptr;
    return current;
}

// A paper size of CUPS (hundredths of a millimetre) as a page layout, its printable area as the
// margins.
QPageLayout layoutOf(const cups_size_t& size)
{
    // An A4 sheet arrives as 21000 by 29700 and becomes 210 by 297 mm; a margin of 423 becomes
    // 4.23 mm.
    const QPageSize page(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter);
    const QMarginsF margins(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
    return QPageLayout(page, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

// The default destination of CUPS, through the client library.
class CupsQueue final : public PrintQueue {
public:
    // Takes ownership of `dest`, while `cups` is only referenced and must outlive the queue. The
    // destination info may come back null, so every use of info_ is guarded.
    CupsQueue(const CupsLibrary& cups, cups_dest_t* dest)
        : cups_(cups), dest_(dest), info_(cups.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest))
    {
    }
    ~CupsQueue() override
    {
        if (info_)
            cups_.cupsFreeDestInfo(info_);
        cups_.cupsFreeDests(1, dest_);
    }
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    QString name() const override
    {
        QString n = QString::fromUtf8(dest_->name);
        // An instance is a named set of options for one printer, shown as "printer/instance".
        if (dest_->instance)
            n += QLatin1Char('/') + QString::fromUtf8(dest_->instance);
        return n;
    }

    // The paper the user chose for this printer (lpoptions "media" or "PageSize"), else the
    // printer's own default (its PPD's or the device's), else PlainA4.
    QPageLayout paper() const override
    {
        cups_size_t size{};
        // "media" may list several keywords, such as a tray and a size. With "Upper, Letter" the
        // piece "Upper" is passed over if it names no size, and "Letter", trimmed of its space,
        // decides the paper.
        for (const char* option : {"media", "PageSize"})
            if (const char* chosen = cups_.cupsGetOption(option, dest_->num_options, dest_->options))
                for (const QByteArray& name : QByteArray(chosen).split(','))
                    if (sizeNamed(name.trimmed().constData(), size))
                        return layoutOf(size);
        if (info_) {
            // "media-col-default" holds the size even where the printer has no name for it.
            if (ipp_attribute_t* col = cups_.cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest_, info_, "media-col"))
                if (sizeOfCollection(col, size))
                    return layoutOf(size);
            if (ipp_attribute_t* media = cups_.cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest_, info_, "media"))
                if (const char* name = cups_.ippGetString(media, 0, nullptr); name && sizeNamed(name, size))
                    return layoutOf(size);
        }
        return PlainA4();
    }

    bool submit(const QString& path, const QString& title, QString& why) override
    {
        // The user's options for this printer go with the job, as lp sends them.
        int count = 0;
        cups_option_t* options = nullptr;
        // cupsAddOption returns the new number of options and may move the array, so both `count`
        // and `options` are carried from one call to the next.
        for (int i = 0; i < dest_->num_options; ++i)
            count = cups_.cupsAddOption(dest_->options[i].name, dest_->options[i].value, count, &options);
        // The result is the job's id, and 0 means failure. Only the destination's name is passed
        // here; what an instance adds travels in the options.
        const int job = cups_.cupsPrintFile2(CUPS_HTTP_DEFAULT, dest_->name, QFile::encodeName(path).constData(),
                                             title.toUtf8().constData(), count, options);
        cups_.cupsFreeOptions(count, options);
        if (job > 0)
            return true;
        why = QString::fromUtf8(cups_.cupsLastErrorString());
        return false;
    }

private:
    // A size by any of its names (PWG "na_letter_8.5x11in", PPD "Letter", legacy "letter"),
    // with the printable area the printer gives it.
    bool sizeNamed(const char* name, cups_size_t& size) const
    {
        // An empty piece, as in "A4,,Letter", names no size.
        if (!*name)
            return false;
        // The printer is asked first because its answer includes its real margins. Failing that,
        // the name is turned into dimensions by the PWG tables and the printer is asked again by
        // size.
        if (info_ && cups_.cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest_, info_, name, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            return true;
        pwg_media_t* media = cups_.pwgMediaForPWG(name);
        if (!media)
            media = cups_.pwgMediaForPPD(name);
        if (!media)
            media = cups_.pwgMediaForLegacy(name);
        if (!media)
            return false;
        if (info_ && cups_.cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest_, info_, media->width, media->length,
                                                  CUPS_MEDIA_FLAGS_DEFAULT, &size))
            return true;
        // The printer does not know this size, or there is no info on it: the dimensions stand
        // alone, with all margins zero.
        size = cups_size_t{};
        size.width = media->width;
        size.length = media->length;
        return true;
    }

    // Reads a media-col value: the dimensions sit in the nested "media-size" collection, the
    // margins beside it. A missing integer counts as 0, so missing dimensions fail the final test
    // while missing margins pass as zero.
    bool sizeOfCollection(ipp_attribute_t* attribute, cups_size_t& size) const
    {
        ipp_t* col = cups_.ippGetCollection(attribute, 0);
        ipp_attribute_t* mediaSize = col ? cups_.ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
        ipp_t* dimensions = mediaSize ? cups_.ippGetCollection(mediaSize, 0) : nullptr;
        const auto integer = [&](ipp_t* in, const char* name) {
            ipp_attribute_t* a = in ? cups_.ippFindAttribute(in, name, IPP_TAG_INTEGER) : nullptr;
            return a ? cups_.ippGetInteger(a, 0) : 0;
        };
        size = cups_size_t{};
        size.width = integer(dimensions, "x-dimension");
        size.length = integer(dimensions, "y-dimension");
        size.bottom = integer(col, "media-bottom-margin");
        size.left = integer(col, "media-left-margin");
        size.right = integer(col, "media-right-margin");
        size.top = integer(col, "media-top-margin");
        // The margins must leave something to print on: 500 left and 500 right on a width of 21000
        // pass, but 10500 on each side do not.
        return size.width > 0 && size.length > 0 && size.left + size.right < size.width
            && size.top + size.bottom < size.length;
    }

    const CupsLibrary& cups_;
    cups_dest_t* dest_;
    // Owned like dest_; null when CUPS could not describe the destination.
    cups_dinfo_t* info_;
};

// The scripted queue as the print-outs see it.
class ScriptedQueueView final : public PrintQueue {
public:
    // The view refers to the scripted queue without owning it, so it must not outlive it.
    explicit ScriptedQueueView(ScriptedPrintQueue& queue) : queue_(queue) {}
    QString name() const override { return queue_.name; }
    QPageLayout paper() const override { return queue_.paper; }
    bool submit(const QString& path, const QString& title, QString& why) override
    {
        if (!queue_.refusal.isEmpty()) {
            why = queue_.refusal;
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            why = file.errorString();
            return false;
        }
        // The bytes are read now because the caller may delete its temporary file once submit
        // returns.
        queue_.jobs.append({title, file.readAll()});
        return true;
    }

private:
    ScriptedPrintQueue& queue_;
};

}  // namespace

QPageLayout PlainA4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

std::unique_ptr<PrintQueue> DefaultPrintQueue()
{
    // Checked before CUPS is opened, so a scripted run does not depend on the machine's library or
    // printers.
    if (ScriptedPrintQueue* queue = scripted())
        return std::make_unique<ScriptedQueueView>(*queue);
    QString error;
    const CupsLibrary* cups = OpenCups(error);
    if (!cups)
        return nullptr;  // no CUPS on this machine: no printer
    // A null name and instance ask for the user's default destination. The result is the caller's
    // to free, which CupsQueue takes over.
    cups_dest_t* dest = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return nullptr;
    return std::make_unique<CupsQueue>(*cups, dest);
}

// previous_ is read before the body replaces the pointer, which links nested queues into a stack.
ScriptedPrintQueue::ScriptedPrintQueue(const QPageLayout& p) : paper(p), previous_(scripted()) { scripted() = this; }

ScriptedPrintQueue::~ScriptedPrintQueue()
{
    if (scripted() == this)
        scripted() = previous_;
}

}  // namespace platform
