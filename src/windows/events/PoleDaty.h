#pragma once

// A date picker that may be empty: a check box that says whether a date is
// set, beside the date edit. Unticked, the date edit is greyed and the
// picker has no value.

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;

class PoleDaty : public QWidget {
    Q_OBJECT
public:
    explicit PoleDaty(QWidget* parent = nullptr);

    std::optional<QDate> Wartosc() const;
    // A date sets it; nothing empties it (the date edit keeps its last date).
    void UstawWartosc(const std::optional<QDate>& data);

    QCheckBox* Ustawiona;
    QDateEdit* Data;
};
