// Feeds arbitrary bytes to the reader of Struktog's JSON diagrams.
#include "ImportFuzzer.h"
#include "import/StruktogReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzerApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImport(data, size, [](const QByteArray& bytes) { return ReadStruktog(bytes, QStringLiteral("fuzz")); });
}
