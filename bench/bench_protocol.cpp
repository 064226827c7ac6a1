/*
 * Times how fast protocol messages are decoded and how fast they are cut out of a byte stream that
 * arrives in pieces. The frames are built in memory by crt_NormMsg, so no network is involved, and
 * the receive buffer hands its finished messages to a sink that counts them. Each benchmark
 * reports bytes per second, which makes inputs of different size comparable with the plain copy.
 */
#include "protocol/CZQGONETUtils.h"
#include "protocol/CZQGoNetReceiveBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>

// Decoding and frame cutting, each next to a plain copy of the same bytes.
namespace {

// Values and types grow in step, one type for each value at the same index: 20 rounds of three
// make 60 of each.
QByteArray sampleFrame() {
    QStringList values;
    QList<int> types;
    for (int i = 0; i < 20; ++i) {
        values << QString::number(i * 37) << QStringLiteral("user%1").arg(i) << "1";
        types << TZQGONETUtils::ValInteger << TZQGONETUtils::ValString << TZQGONETUtils::ValBoolean;
    }
    return TZQGONETUtils::crt_NormMsg(1, 101, values, types);
}

QByteArray burst(int frames) {
    const QByteArray one = sampleFrame();
    QByteArray all;
    for (int i = 0; i < frames; ++i)
        all += one;
    return all;
}

// The callbacks do next to nothing, so the time measured is that of the receive buffer and the
// decoding.
struct CountingSink : TZQGoNetReceiveSink {
    int messages = 0;
    void show_MsgRecLength(int, int, int) override {}
    void opt_netcommand(TZQGONETSERMessage&) override { ++messages; }
    void net_StreamBroken() override {}
};

void BM_Memcpy(benchmark::State& state) {
    const QByteArray bytes = burst(1000);
    QByteArray target(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), size_t(bytes.size()));
        // Without this the compiler could drop a copy whose result is never read.
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeFrame(benchmark::State& state) {
    const QByteArray frame = sampleFrame();
    for (auto _ : state) {
        TZQGONETSERMessage message{QByteArrayView(frame)};
        benchmark::DoNotOptimize(message.MSG_Body);
    }
    state.SetBytesProcessed(state.iterations() * frame.size());
}

void BM_CutBurstInChunks(benchmark::State& state) {
    const QByteArray bytes = burst(1000);
    const qsizetype chunk = state.range(0);
    for (auto _ : state) {
        // A new sink and buffer for every pass keep bytes and counts of the previous one out of
        // it.
        CountingSink sink;
        TZQGoNetReceiveBuffer buffer(sink);
        // The last piece may be shorter than the rest, and qMin keeps the read inside the burst.
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            buffer.trs_NetReceive(bytes.constData() + at, qMin(chunk, bytes.size() - at));
        benchmark::DoNotOptimize(sink.messages);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OneLargeFrameInChunks(benchmark::State& state) {
    // 4 << 20 gives a text of 4,194,304 characters in a single value, so the buffer must hold an
    // unfinished frame over many calls.
    const QByteArray frame =
        TZQGONETUtils::crt_NormMsg(1, 183, QString(4 << 20, QChar('x')), TZQGONETUtils::ValString);
    for (auto _ : state) {
        CountingSink sink;
        TZQGoNetReceiveBuffer buffer(sink);
        for (qsizetype at = 0; at < frame.size(); at += 1460)
            buffer.trs_NetReceive(frame.constData() + at, qMin<qsizetype>(1460, frame.size() - at));
        benchmark::DoNotOptimize(sink.messages);
    }
    state.SetBytesProcessed(state.iterations() * frame.size());
}

} // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_DecodeFrame);
// The argument is the number of bytes handed over per call, from small scraps of a frame to large
// blocks.
BENCHMARK(BM_CutBurstInChunks)->Arg(16)->Arg(1460)->Arg(65536);
BENCHMARK(BM_OneLargeFrameInChunks);
BENCHMARK_MAIN();
