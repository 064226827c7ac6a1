#pragma once

#include <initializer_list>

class QBoxLayout;
class QFont;
class QGridLayout;
class QLabel;
class QSlider;
class QString;
class QWidget;
class TMainForm;
class TZQImgGdiBitBtn;
class TZQLessonPlayback;

// The playback widgets a recorded-lesson player's room names as its own.
struct TZQLessonPlayerWidgets {
    TZQImgGdiBitBtn* SBtn_RePlay = nullptr;
    TZQImgGdiBitBtn* SBtn_Pause = nullptr;
    QLabel* Label_NowTm = nullptr;
    QLabel* Label_RecTm = nullptr;
    QSlider* TrackBar_SDVolume = nullptr;

    // The room takes the widgets the controls made.
    void share_From(const TZQLessonPlayerWidgets& made) { *this = made; }
};

// The playback controls of a recorded-lesson player of any game: replay and
// pause, the clock and the recording's length, and the volume bar, wired to
// the playback engine's start, clock, pause and stop.
class TZQLessonPlayerControls : public TZQLessonPlayerWidgets {
public:
    TZQLessonPlayerControls(TMainForm& main, TZQLessonPlayback& playback, QWidget* host);
    // The engine outlives the controls inside its room: it calls them no more.
    ~TZQLessonPlayerControls();
    TZQLessonPlayerControls(const TZQLessonPlayerControls&) = delete;
    TZQLessonPlayerControls& operator=(const TZQLessonPlayerControls&) = delete;
    // Two rows of the grid from `row` on.
    void place(QGridLayout& grid, int row) const;
    void set_PauseLook(bool playing);

    static TZQImgGdiBitBtn* make_Button(QWidget* host, const char* name, const QString& caption);
    // A player's row of room buttons in the light skins, the exit button's apart.
    static void add_RoomButtons(TMainForm& main, const QFont& font, QBoxLayout& row,
                                std::initializer_list<TZQImgGdiBitBtn*> buttons,
                                const TZQImgGdiBitBtn* exit);
    static QLabel* make_Label(QWidget* host, const char* name, const QString& text,
                              const char* colour);

    QLabel* Label_SDVolume = nullptr;

private:
    void connect_Playback();

    TMainForm& m_main;
    TZQLessonPlayback& m_playback;
};
