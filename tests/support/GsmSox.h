// What the voice tests share: a test tone, GSM 6.10 in a WAV file of format
// tag 49 as sox reads it, sox run in a folder of its own, and the strongest
// frequency of a stretch of samples.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace gsmsox {

// A sine of 8000 samples a second, from sample first on, so that seconds fed
// one after the other join without a jump.
inline std::vector<int16_t> tone(std::size_t count, double hertz = 440.0, std::size_t first = 0) {
    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] =
            int16_t(8000 * std::sin(2 * std::numbers::pi * hertz * double(first + i) / 8000));
    return samples;
}

// The frequency, in steps of 10 Hz between 100 and 3000, with the most energy
// in the samples (Goertzel's filter at each step); 0 for no samples.
inline int strongest_Hz(const std::vector<int16_t>& samples) {
    int best = 0;
    double bestPower = 0;
    for (int hz = 100; hz <= 3000; hz += 10) {
        const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / 8000.0);
        double s1 = 0, s2 = 0;
        for (int16_t v : samples) {
            const double s0 = v + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

// A WAV file holding GSM 6.10 in the WAV49 packing (format tag 49).
inline QByteArray wav49File(const QByteArray& gsm) {
    auto u16 = [](QByteArray& out, uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto u32 = [](QByteArray& out, uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    QByteArray body("WAVE");
    body.append("fmt ");
    u32(body, 20);
    u16(body, 49);   // GSM 6.10
    u16(body, 1);    // mono
    u32(body, 8000); // samples a second
    u32(body, 1625); // bytes a second
    u16(body, 65);   // block
    u16(body, 0);    // bits per sample
    u16(body, 2);    // extra bytes
    u16(body, 320);  // samples a block
    body.append("fact");
    u32(body, 4);
    u32(body, uint32_t(gsm.size() / 65 * 320));
    body.append("data");
    u32(body, uint32_t(gsm.size()));
    body.append(gsm);
    QByteArray file("RIFF");
    u32(file, uint32_t(body.size()));
    return file + body;
}

// The whole blocks of the data chunk of a WAV file whose format tag is 49;
// empty otherwise.
inline QByteArray wav49Data(const QByteArray& file) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return {};
    bool gsm = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = qFromLittleEndian<uint32_t>(file.constData() + at + 4);
        if (size > file.size() - at - 8)
            return {};
        if (id == "fmt ")
            gsm = size >= 2 && qFromLittleEndian<uint16_t>(file.constData() + at + 8) == 49;
        // sox counts the pad byte of an odd chunk in its size: whole blocks only.
        if (id == "data")
            return gsm ? file.mid(at + 8, size - size % 65) : QByteArray();
        at += 8 + size + (size & 1);
    }
    return {};
}

class Sox {
public:
    Sox() { EXPECT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    bool run(const QStringList& arguments) {
        QProcess sox;
        sox.start(QStringLiteral("sox"), arguments);
        if (!sox.waitForFinished(30000) || sox.exitStatus() != QProcess::NormalExit ||
            sox.exitCode() != 0) {
            ADD_FAILURE() << "sox failed: " << sox.readAllStandardError().toStdString()
                          << sox.errorString().toStdString();
            return false;
        }
        return true;
    }

    // sox's own decoding of a GSM WAV file, as 16-bit samples.
    std::vector<int16_t> decode(const QString& wav) {
        const QString raw = path(QStringLiteral("decoded.raw"));
        if (!run({wav, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                  QStringLiteral("signed-integer"), QStringLiteral("-b"), QStringLiteral("16"),
                  raw}))
            return {};
        const QByteArray bytes = read(raw);
        std::vector<int16_t> samples(std::size_t(bytes.size()) / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = qFromLittleEndian<int16_t>(bytes.constData() + 2 * i);
        return samples;
    }

    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

} // namespace gsmsox
