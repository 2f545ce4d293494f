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

const ImageList& ImageList1() {
    static const ImageList list(Load(QStringLiteral("glyphs/imagelist1.png")),
                                Load(QStringLiteral("glyphs/imagelist1_disabled.png")), 32);
    return list;
}

const ImageList& ImageList2() {
    static const ImageList list(Load(QStringLiteral("glyphs/imagelist2.png")), QImage(), 12);
    return list;
}

const ImageList& ImageList3() {
    static const ImageList list(Load(QStringLiteral("glyphs/imagelist3.png")), QImage(), 12);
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
