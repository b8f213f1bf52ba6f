// A long task run off the window's thread: the window keeps being drawn
// while it runs, and past a short delay a progress box shows how far it is,
// with a Cancel that the task hears at its next question about going on.
#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>

class QWidget;

// Asked by the task with the work done and all the work; false: stop.
using KeepGoing = std::function<bool(std::size_t done, std::size_t total)>;

// Runs task on a thread of its own and waits for it. The user's input
// waits for `delay`; then an application-modal progress box titled
// `title` (also its name for screen readers) shows `label` and the
// progress, and its Cancel makes keepGoing answer false from then on.
// `step`, when set, is called on the task's thread at each question (tests
// hold a task there). False when cancelled; what the task throws is thrown
// here, on the window's thread, once the thread is done.
bool runWithProgress(QWidget* parent, const QString& title, const QString& label, std::chrono::milliseconds delay,
                     const std::function<void(const KeepGoing& keepGoing)>& task,
                     const std::function<void(std::size_t done)>& step = {});
