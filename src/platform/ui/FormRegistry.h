#pragma once

#include <QWidget>

#include <typeindex>
#include <typeinfo>

namespace platform::ui {

namespace detail {
QWidget* findForm(std::type_index type);
void registerForm(std::type_index type, QWidget* form);
void forgetForm(std::type_index type);
void unloadForm(std::type_index type);
}  // namespace detail

// The program-wide instance of window T, created on first use. Right after
// creating it (and registering it, so that its load may already refer to
// form<T>()), the registry runs its Form_Load (MDIForm_Load for the MDI main
// window) when it has one. The window is created hidden.
template <class T>
T& form()
{
    static_assert(std::is_base_of_v<QWidget, T>, "a window is a QWidget");
    if (QWidget* existing = detail::findForm(typeid(T)))
        return *static_cast<T*>(existing);
    T* created = new T();
    detail::registerForm(typeid(T), created);
    try {
        if constexpr (requires(T& t) { t.Form_Load(); })
            created->Form_Load();
        else if constexpr (requires(T& t) { t.MDIForm_Load(); })
            created->MDIForm_Load();
    } catch (...) {
        detail::forgetForm(typeid(T));
        delete created;
        throw;
    }
    return *created;
}

// Whether window T exists (was used and not unloaded).
template <class T>
bool isFormLoaded()
{
    return detail::findForm(typeid(T)) != nullptr;
}

// Unloads window T: it is hidden and destroyed (later, when control returns
// to the event loop, so a window may unload itself from its own handler), and
// the next form<T>() creates and loads a new one. A child of the main window
// goes with the subwindow that held it.
template <class T>
void unloadForm()
{
    detail::unloadForm(typeid(T));
}

// Destroys every window at once, the last created first (tests call it
// between cases; the program when it ends).
void resetAllForms();

}  // namespace platform::ui
