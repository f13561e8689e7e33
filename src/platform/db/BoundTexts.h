#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

namespace platform::db {

// The UTF-8 bytes of the texts bound to a statement. The engine reads them
// in place, without a copy of its own, so they must stay until the statement
// is reset with its bindings cleared, or bound anew.
class BoundTexts {
public:
    // Makes room for the texts of `values` at once (texts added later never
    // move the earlier ones).
    void reserveFor(const QVariantList& values);
    void clear();
    // Keeps a text's UTF-8 bytes and returns them.
    QByteArrayView add(const QString& text);

private:
    std::vector<char> bytes_;
    QList<QByteArray> others_;  // those that found no room
};

}  // namespace platform::db
