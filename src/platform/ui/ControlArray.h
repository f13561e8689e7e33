#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::ui {

// An indexed control array: Command1(3) is the control with index 3. Indexes
// may be sparse (0..9 and 11..18) and elements may be added and removed while
// the program runs. The controls belong to their Qt parent; the array only
// refers to them (an element deleted elsewhere counts as removed).
//
// One handler serves the whole array and is told the index:
//   Command1.connectEach(this, &QPushButton::clicked,
//                        [this](int index) { Command1_Click(index); });
// Connections made that way apply to elements added later, too.
template <class T>
class ControlArray {
public:
    // The element with that index; throws std::out_of_range when there is none.
    T& operator()(int index) const { return at(index); }
    T& at(int index) const
    {
        T* control = find(index);
        if (!control)
            throw std::out_of_range("no control with index " + std::to_string(index));
        return *control;
    }
    // The element, or nullptr when there is none.
    T* find(int index) const
    {
        const auto it = controls_.find(index);
        return it == controls_.end() ? nullptr : it->second.data();
    }
    bool contains(int index) const { return find(index) != nullptr; }

    // Adds `control` under `index` (replacing the reference to an earlier
    // element of that index) and applies the array's connections to it.
    T& add(int index, T* control)
    {
        controls_[index] = control;
        for (const auto& binder : binders_)
            binder(index, control);
        return *control;
    }
    // Deletes the element with that index (no-op when there is none).
    void remove(int index)
    {
        const auto it = controls_.find(index);
        if (it == controls_.end())
            return;
        delete it->second.data();
        controls_.erase(it);
    }

    // The indexes in ascending order.
    QList<int> indexes() const
    {
        QList<int> result;
        for (const auto& [index, control] : controls_)
            if (control)
                result << index;
        return result;
    }
    int count() const { return int(indexes().size()); }
    int lowerBound() const { const auto i = indexes(); return i.isEmpty() ? 0 : i.first(); }
    int upperBound() const { const auto i = indexes(); return i.isEmpty() ? -1 : i.last(); }
    // The index of `control`, or -1 when it is not an element.
    int indexOf(const QObject* control) const
    {
        for (const auto& [index, element] : controls_)
            if (element && element.data() == control)
                return index;
        return -1;
    }

    // Calls `binder` for every element now and for every element added later.
    void onEach(std::function<void(int, T*)> binder)
    {
        for (const auto& [index, control] : controls_)
            if (control)
                binder(index, control.data());
        binders_.push_back(std::move(binder));
    }
    // Connects `signal` of every element to `handler(index)`, run in
    // `context`'s thread and dropped with it.
    template <class Signal, class Handler>
    void connectEach(QObject* context, Signal signal, Handler handler)
    {
        onEach([context, signal, handler](int index, T* control) {
            QObject::connect(control, signal, context, [handler, index] { handler(index); });
        });
    }

    // Iteration over (index, control) in ascending index order.
    template <class F>
    void forEach(F&& f) const
    {
        for (const auto& [index, control] : controls_)
            if (control)
                f(index, *control);
    }

private:
    std::map<int, QPointer<T>> controls_;
    std::vector<std::function<void(int, T*)>> binders_;
};

}  // namespace platform::ui
