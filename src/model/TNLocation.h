/*
 * Holds a place's name, city, city code, address and coordinate as plain values with getters and
 * setters; nothing is checked, and a default object has null strings and coordinate 0,0.
 */
#pragma once
// A named place with coordinates; a plain object, not a model.
#include <QString>

class TNLocation {
public:
    // Both fields default to 0, so an unset coordinate cannot be told apart from the point 0,0.
    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
    };
    Coordinate coordinate() const { return m_coordinate; }
    void setCoordinate(Coordinate c) { m_coordinate = c; }
    QString name() const { return m_name; }
    void setName(const QString &v) { m_name = v; }
    QString cityCode() const { return m_cityCode; }
    void setCityCode(const QString &v) { m_cityCode = v; }
    QString city() const { return m_city; }
    void setCity(const QString &v) { m_city = v; }
    QString address() const { return m_address; }
    void setAddress(const QString &v) { m_address = v; }

private:
    Coordinate m_coordinate;
    QString m_name;
    QString m_cityCode;
    QString m_city;
    QString m_address;
};
