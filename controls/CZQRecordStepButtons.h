#pragma once

#include <QtCore/QList>

#include <array>
#include <cstddef>

class TZQImgGdiBitBtn;

// The six buttons that step through a record: to the first move, five back,
// one back, one forward, five forward, to the last. A room or dialog that
// shows a record holds them by inheriting this; how it makes them (pictures,
// captions, hints, sizes) and what a click does stay with it. Button is the
// picture button, or the plain push button of a room that shows signs.
template <class Button = TZQImgGdiBitBtn> struct TZQRecordStepButtons {
    Button* Btn_goStart = nullptr;
    Button* Btn_goPres5 = nullptr;
    Button* Btn_goPres = nullptr;
    Button* Btn_goNext = nullptr;
    Button* Btn_goNext5 = nullptr;
    Button* Btn_goEnd = nullptr;

    // The object names and the signs a button of text shows, in the order the
    // buttons stand.
    static constexpr std::array<const char*, 6> StepNames{
        "Btn_goStart", "Btn_goPres5", "Btn_goPres", "Btn_goNext", "Btn_goNext5", "Btn_goEnd"};
    static constexpr std::array<const char*, 6> StepSigns{"|<", "<<", "<", ">", ">>", ">|"};

    // The buttons in the order they stand, as Widget pointers so that a room
    // can add its own widgets that follow the same rule.
    template <class Widget = Button> QList<Widget*> all_Steps() const {
        return {Btn_goStart, Btn_goPres5, Btn_goPres, Btn_goNext, Btn_goNext5, Btn_goEnd};
    }
    template <class Widget = Button> QList<Widget*> back_Steps() const {
        return {Btn_goStart, Btn_goPres5, Btn_goPres};
    }
    template <class Widget = Button> QList<Widget*> forward_Steps() const {
        return {Btn_goNext, Btn_goNext5, Btn_goEnd};
    }

    // Makes the six in the order they stand; make(name, index) returns each
    // button, index counting from the start button.
    template <class Make> void make_Steps(Make make) {
        Button** const made[] = {&Btn_goStart, &Btn_goPres5, &Btn_goPres,
                                 &Btn_goNext,  &Btn_goNext5, &Btn_goEnd};
        for (std::size_t k = 0; k < std::size(made); ++k)
            *made[k] = make(StepNames[k], static_cast<int>(k));
    }
};
