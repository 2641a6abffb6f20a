#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace kiru::fuzz {

// An invariant that failed: reported with the input's texts, then the
// process aborts so libFuzzer keeps the input as a finding.
[[noreturn]] inline void broken(const char *what, const QString &detail)
{
    std::fprintf(stderr, "INVARIANT BROKEN: %s\n  %s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void require(bool holds, const char *what, const QString &detail = {})
{
    if (!holds)
        broken(what, detail);
}

// A text of at most `maxBytes` bytes from the input, read as UTF-8 (so no
// lone surrogates: the app only ever sees texts decoded from UTF-8).
inline QString takeText(FuzzedDataProvider &input, std::size_t maxBytes = 512)
{
    const std::string bytes = input.ConsumeRandomLengthString(maxBytes);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline QString restAsText(FuzzedDataProvider &input)
{
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace kiru::fuzz
