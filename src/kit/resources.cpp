#include "kit/resources.h"

#include <QGuiApplication>
#include <stdexcept>

#include "widgets/shaped_image.h"

namespace {

// Where a window pixel takes more than one screen pixel (a window size above 100 %), the
// picture's twice-size drawing ("name@2x.png"), so that it stays sharp; its device pixel
// ratio of 2 keeps it the size of the usual one in the windows.
QImage Load(const QString& path) {
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1) {
        QString sharpPath = QStringLiteral(":/") + path;
        sharpPath.insert(sharpPath.lastIndexOf(u'.'), QStringLiteral("@2x"));
        QImage sharp(sharpPath);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return QImage(QStringLiteral(":/") + path);
}

}  // namespace

void InitResources() {
    Q_INIT_RESOURCE(pennantry);
}

const ImageList& ButtonGlyphs() {
    static const ImageList list(Load(QStringLiteral("glyphs/buttons.png")),
                                Load(QStringLiteral("glyphs/buttons_disabled.png")), 32);
    return list;
}

const ImageList& BallMarkers() {
    static const ImageList list(Load(QStringLiteral("glyphs/ball_markers.png")), QImage(), 12);
    return list;
}

const ImageList& RadioMarks() {
    static const ImageList list(Load(QStringLiteral("glyphs/radio_marks.png")), QImage(), 12);
    return list;
}

QImage LoadPicture(const QString& name) {
    return Load(QStringLiteral("pictures/%1.png").arg(name));
}

void LoadFormSkin(const QString& name, ShapedImage* image) {
    const QImage skin = Load(QStringLiteral("skins/%1.png").arg(name));
    if (skin.isNull()) throw std::runtime_error("missing skin " + name.toStdString());
    image->setPicture(skin);
}
