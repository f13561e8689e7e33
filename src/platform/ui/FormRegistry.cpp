#include "ui/FormRegistry.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::ui {

namespace {

// In creation order, so that reset can destroy the last created first.
std::vector<std::pair<std::type_index, QPointer<QWidget>>>& forms()
{
    static std::vector<std::pair<std::type_index, QPointer<QWidget>>> registry;
    return registry;
}

auto findEntry(std::type_index type)
{
    return std::find_if(forms().begin(), forms().end(),
                        [type](const auto& entry) { return entry.first == type; });
}

}  // namespace

namespace detail {

QWidget* findForm(std::type_index type)
{
    const auto it = findEntry(type);
    if (it == forms().end())
        return nullptr;
    if (!it->second) {  // destroyed elsewhere (e.g. with its parent)
        forms().erase(it);
        return nullptr;
    }
    return it->second.data();
}

void registerForm(std::type_index type, QWidget* form)
{
    forgetForm(type);
    forms().emplace_back(type, form);
}

void forgetForm(std::type_index type)
{
    const auto it = findEntry(type);
    if (it != forms().end())
        forms().erase(it);
}

void unloadForm(std::type_index type)
{
    QWidget* existing = findForm(type);
    if (!existing)
        return;
    forgetForm(type);
    existing->hide();
    // The subwindow takes its child along; left alone, every unloading would
    // leave an empty subwindow in the main window.
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(existing->parentWidget()))
        podokno->deleteLater();
    else
        existing->deleteLater();
}

}  // namespace detail

void resetAllForms()
{
    auto registry = std::move(forms());
    forms().clear();
    // A window may own another (an MDI child inside the main window): the
    // QPointer of one destroyed with its owner is null by the time it comes.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        delete it->second.data();
}

}  // namespace platform::ui
