#include "shell/bat_sound.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

void PlayBatSound() {
    static QSoundEffect* sound = [] {
        auto* effect = new QSoundEffect(qApp);
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/METALBAT.wav")));
        return effect;
    }();
    sound->play();
}
