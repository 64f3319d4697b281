// Feeds arbitrary bytes to the Python reader (as UTF-8, as a file would be read).
#include "ImportFuzzer.h"
#include "import/PythonReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzerApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImport(data, size, [](const QByteArray& bytes) { return ReadPython(QString::fromUtf8(bytes), QStringLiteral("fuzz")); });
}
