/*
 * Joins the doubts into one text and asks it in a single box; with no text it answers yes without
 * asking.
 */
#include "forms/doubts_question.h"

#include "platform/dialogs.h"

namespace {
// Counted for each doubt separately: 25 items show 20 and then 等共25项, while exactly 20 show no
// count line.
constexpr int kListedAtMost = 20;
}

bool AcceptDoubts(const std::vector<Doubt>& doubts, QWidget* parent)
{
    QStringList text;
    for (const Doubt& d : doubts) {
        if (d.items.isEmpty() && d.heading.isEmpty())
            continue;
        if (!d.heading.isEmpty())
            text.append(d.heading);
        text += d.items.mid(0, kListedAtMost);
        if (d.items.size() > kListedAtMost)
            text.append(QStringLiteral("等共%1项").arg(d.items.size()));
    }
    if (text.isEmpty())
        return true;
    text.append(QStringLiteral("继续请点击确定,否则点击取消。"));
    return platform::MsgBox(text.join(QLatin1Char('\n')), platform::Buttons::OkCancel, QStringLiteral("提示"),
                            platform::Icon::None, parent)
        == platform::Answer::Ok;
}
