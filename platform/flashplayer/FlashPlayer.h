#pragma once

#include <QtCore/QString>

#include <memory>

class QPainter;
class QRect;

namespace platform {

// The player of the result animations (".swf" movies). This system has none:
// create() reports it missing, and the client goes without result animations.
class FlashPlayer {
public:
    virtual ~FlashPlayer() = default;

    virtual void setMovie(const QString& file) = 0;
    virtual void setLoop(bool loop) = 0;
    // Renders with a see-through background.
    virtual void setTransparentMode() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Paints the current frame into the target rectangle.
    virtual void paintFrame(QPainter& painter, const QRect& target) = 0;

    // The installed player, or nullptr when there is none.
    static std::unique_ptr<FlashPlayer> create();
};

} // namespace platform
