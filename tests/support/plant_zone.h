#pragma once
// The plant's clocks in a zone of its own while it lives (this process only).

#include <time.h>

#include <QByteArray>
#include <QtGlobal>

class PlantZone {
public:
    explicit PlantZone(const char* zone)
        : before_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~PlantZone() {
        if (had_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    PlantZone(const PlantZone&) = delete;
    PlantZone& operator=(const PlantZone&) = delete;

private:
    QByteArray before_;
    bool had_;
};
