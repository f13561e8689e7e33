#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavKon"));
    // The start-up sequence takes over here once the application core stands.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KavKon"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
