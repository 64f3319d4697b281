#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream(stdout) << "Quelbrix: the diagram model is built; the editor window follows.\n";
    return 0;
}
