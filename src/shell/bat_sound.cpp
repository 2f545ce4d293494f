/*
 * Plays the bat sound through a replaceable hook. When a player function is set, it is called
 * instead. Otherwise one QSoundEffect, made on first use and parented to the application, plays
 * the resource.
 */
#include "shell/bat_sound.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace {

std::function<void()>& Player() {
    static std::function<void()> player;
    return player;
}

}  // namespace

void SetBatSoundPlayer(std::function<void()> player) {
    Player() = std::move(player);
}

void PlayBatSound() {
    if (Player()) return Player()();
    static QSoundEffect* sound = [] {
        auto* effect = new QSoundEffect(qApp);
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/METALBAT.wav")));
        return effect;
    }();
    sound->play();
}
