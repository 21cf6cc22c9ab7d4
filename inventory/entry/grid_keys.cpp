#include "inventory/entry/grid_keys.h"

#include "platform/keys.h"

namespace stockel {

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool keep(int& keyAscii, bool kept)
{
    if (!kept)
        keyAscii = 0;
    return kept;
}

}  // namespace

int ControlCode(int keyCode, int shift)
{
    constexpr int ctrl = 2, alt = 4;
    if (!(shift & ctrl) || (shift & alt) || keyCode < 'A' || keyCode > 'Z')
        return 0;
    return keyCode - 'A' + 1;
}

bool IsDecimalKey(int& keyAscii)
{
    return keep(keyAscii, isDigit(keyAscii) || keyAscii == '.' || keyAscii == platform::KeyBackspace
                              || keyAscii == platform::KeyEnter);
}

bool IsDigitKey(int& keyAscii)
{
    return keep(keyAscii, isDigit(keyAscii) || keyAscii == platform::KeyBackspace || keyAscii == platform::KeyEnter);
}

void EnterToTabIfFilled(const QString& text, const QString& rowCode, int keyAscii)
{
    if (keyAscii == platform::KeyEnter && !text.isEmpty() && !rowCode.isEmpty())
        platform::QueueTab();
}

}  // namespace stockel
