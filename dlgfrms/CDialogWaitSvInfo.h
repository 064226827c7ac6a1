#pragma once

#include <QtWidgets/QDialog>

class QBuffer;
class QFont;
class QLabel;
class QMovie;
class TZQGoResourceMIX;

// The small borderless notice the main window shows while it waits for the
// server after login: the pack's background, its animated waiting picture and
// one line of text.
class TDialogWaitSvInfo : public QDialog {
public:
    TDialogWaitSvInfo(QWidget* owner, const QFont& font, const QString& text,
                      const TZQGoResourceMIX& res);

    QLabel* Image_Bag = nullptr;
    QLabel* Image_Wait = nullptr;
    QLabel* Label_Info = nullptr;
    // The waiting picture, playing while the notice shows; null when the pack
    // has no readable animation.
    QMovie* get_WaitMovie() const { return m_movie; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QBuffer* m_movieBytes = nullptr;
    QMovie* m_movie = nullptr;
};
