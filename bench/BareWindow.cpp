// The yardstick for the host's start: the least that a Qt program must do to show an OpenGL view of the same size.
#include <QApplication>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

namespace {

constexpr QSize kWindowSize(1600, 900);

class BareView final : public QOpenGLWidget, private QOpenGLFunctions {
protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override {
        glClearColor(0.8f, 0.82f, 0.85f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);

    const QApplication application(argc, argv);
    BareView view;
    view.resize(kWindowSize);
    view.show();
    return QApplication::exec();
}
