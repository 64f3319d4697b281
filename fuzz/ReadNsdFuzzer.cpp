// Feeds arbitrary bytes to the reader of Structorizer's XML diagrams.
#include "ImportFuzzer.h"
#include "import/NsdReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzerApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImport(data, size, [](const QByteArray& bytes) { return ReadNsd(bytes); });
}
