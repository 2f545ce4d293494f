// The bat sound: the crack of a metal bat, synthesised as a short noise burst and the
// ringing of the barrel (PCM, one channel, 22050 samples per second, 16 bits).
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstdio>

#include "artwork.h"

namespace {

constexpr int kRate = 22050;
constexpr int kDataBytes = 57764;
constexpr int kSamples = kDataBytes / 2;

template <typename T>
void Put(QByteArray& out, T value) {
    // qToLittleEndian puts the bytes in RIFF's little-endian order whatever the host's byte order
    // is.
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

}  // namespace

bool WriteBatSound(const QDir& resources) {
    QByteArray wave;
    wave.append("RIFF");
    // The RIFF size counts every byte after this field: the 36 header bytes from WAVE through the
    // data size, plus the samples.
    Put<quint32>(wave, 36 + kDataBytes);
    wave.append("WAVEfmt ");
    Put<quint32>(wave, 16);
    Put<quint16>(wave, 1);
    Put<quint16>(wave, 1);
    Put<quint32>(wave, kRate);
    // The byte rate and block align for one channel of 16-bit samples, at 2 bytes a frame.
    Put<quint32>(wave, kRate * 2);
    Put<quint16>(wave, 2);
    Put<quint16>(wave, 16);
    wave.append("data");
    Put<quint32>(wave, kDataBytes);

    struct Partial {
        double hertz;
        double level;
        double decay;
    };
    const std::array<Partial, 4> ring = {
        {{1180, 0.32, 9}, {2730, 0.22, 14}, {4120, 0.14, 20}, {610, 0.10, 6}}};
    QRandomGenerator random(9);
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The noise burst decays as exp(-180 t), falling to about 1/e after 5.6 ms.
        double sample = (random.generateDouble() * 2 - 1) * 0.9 * std::exp(-t * 180);
        for (const Partial& partial : ring) {
            sample += partial.level * std::exp(-t * partial.decay) *
                      std::sin(2 * M_PI * partial.hertz * t);
        }
        // The last 2000 samples ramp linearly toward zero, so the sound ends without a sudden
        // step.
        const double fadeOut = i > kSamples - 2000 ? (kSamples - i) / 2000.0 : 1.0;
        // Clamping to [-1, 1] before scaling by 30000 keeps the sum of noise and partials within
        // qint16's range.
        Put<qint16>(wave, static_cast<qint16>(
                              std::lround(std::clamp(sample * fadeOut, -1.0, 1.0) * 30000)));
    }

    QFile file(resources.filePath(QStringLiteral("sounds/METALBAT.wav")));
    // Fails when the file cannot be opened or when fewer bytes than the whole wave are written.
    if (file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size()) return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}
