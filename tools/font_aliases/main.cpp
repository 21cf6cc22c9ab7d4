// Prints the fontconfig file of the Chinese Windows font names (platform::FontconfigAliases).
#include "platform/fonts.h"

#include <cstdio>

int main()
{
    const QByteArray text = platform::FontconfigAliases().toUtf8();
    return std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout) == static_cast<size_t>(text.size())
                   && std::fflush(stdout) == 0
               ? 0
               : 1;
}
