#pragma once

// The rows of a generated installation, drawn from a seed: persons with
// Polish names, departments, functions, cards and PINs; devices of the three
// types with names, zones and addresses; each device's persons with their
// access modes, days and positions; events over two years. The values have
// the columns' own forms (dates as dates, flags as Booleans, position codes
// of three characters) and fit the columns' widths. The same seed and sizes
// give the same rows.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <random>
#include <vector>

namespace bench {

struct Sizes {
    int persons = 1;           // rows of Osoby, the installation's first operator included
    int personsInDevices = 0;  // rows of OsobyWTerminalu, spread evenly over the devices
    int devices = 0;           // rows of Terminale
    int events = 0;            // rows of Dane

    static Sizes full();       // 64,000 persons and person-in-device rows, 200 devices, 1,000,000 events
    static Sizes persons8k();  // 8,000 persons and person-in-device rows, 200 devices, no events
    static Sizes empty();      // as the installation tool leaves it
    QString key() const;       // names the installation's folder
};

class RealisticRows {
public:
    RealisticRows(quint32 seed, const Sizes& sizes);

    static const QStringList personColumns;          // Osoby
    static const QStringList deviceColumns;          // Terminale
    static const QStringList personInDeviceColumns;  // OsobyWTerminalu
    static const QStringList eventColumns;           // Dane

    // Person `id`, 2..persons (1 is the first operator the installation has).
    QVariantList person(int id);
    // Device `number`, 1..devices.
    QVariantList device(int number);
    // The persons of device `number`: each person at most once.
    QList<QVariantList> personsInDevice(int number);
    // The next event, a little later than the one before.
    QVariantList nextEvent();

    // The departments the persons belong to, for the department list.
    static QStringList departments();

private:
    struct Device {
        QString number;
        int type = 1;
        QString typeWord;
        QString name;
    };

    int between(int lowest, int highest);
    bool chance(double probability);
    template <typename List>
    const auto& pick(const List& list)
    {
        return list[between(0, int(list.size()) - 1)];
    }
    QString digits(int count);
    QString hexDigits(int count);
    QString doorFlags();
    QDate dayWithin(const QDate& from, int days);
    QString positionCode();

    std::mt19937 random_;
    Sizes sizes_;
    std::vector<QString> names_;        // by person ID
    std::vector<QString> departmentOf_; // by person ID
    std::vector<Device> devices_;       // by device number
    std::vector<int> shuffledIds_;
    QDateTime clock_;
    int eventStep_ = 60;  // seconds between events on average, doubled
};

}  // namespace bench
