#pragma once
// Whether the network can be reached, from the system's network information where a backend exists.
#include <QObject>

namespace fd {

class Reachability : public QObject
{
    Q_OBJECT
public:
    enum class Status { NotKnown, NotReachable, Reachable };
    Q_ENUM(Status)

    // The process's monitor, started on first use; NotKnown until the system reports a state.
    static Reachability &instance();

    // The last known state.
    Status status() const;
    // Reachable, or not known yet (which counts as reachable).
    bool isReachable() const;
    // Whether a system backend reports the state (else it stays NotKnown unless a test sets it).
    bool hasBackend() const;
    // Tests: whether the monitor follows the system's network state (call before first use; default yes). Without
    // it the state stays NotKnown unless a test sets it, so tests do not depend on the machine's network.
    static void useSystemMonitor(bool use);
    // Tests: fixes the state; later system reports are ignored from then on.
    void setStatusForTesting(Status status);

signals:
    // Emitted when the state changes.
    void statusChanged(fd::Reachability::Status status);

private:
    Reachability();
    void setStatus(Status status);
    void startSystemMonitor();
    Status m_status = Status::NotKnown;
    bool m_backend = false;
    bool m_forced = false;
};

} // namespace fd
