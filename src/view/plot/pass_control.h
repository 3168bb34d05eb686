#pragma once

namespace zel {

// How a drawing pass talks to whoever runs it. Long loops call keepGoing now
// and then (not after every sample): it reports the progress of the current
// item, may process pending window events, and answers false when the pass
// has been superseded (a newer redraw, a change of the drawing, the window
// closing), in which case the loop stops at once and draws nothing more.
class PassControl {
public:
    virtual ~PassControl() = default;
    // progress: 0 to 1 through the current item.
    virtual bool keepGoing(double progress) = 0;
    // A whole picture is drawn (drawVisibleItems): item `index` of `count`
    // visible ones (from 0) starts, so the pass can tell its progress over
    // the picture.
    virtual void beginItem(int /*index*/, int /*count*/) {}
};

// A pass nobody interrupts: images rendered to files, tests.
class UninterruptedPass : public PassControl {
public:
    bool keepGoing(double) override { return true; }
};

}  // namespace zel
