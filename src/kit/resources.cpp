#include "kit/resources.h"

#include <stdexcept>

#include "widgets/shaped_image.h"

namespace {

QImage Load(const QString& path) {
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
