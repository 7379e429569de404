#include "support/ProcessState.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/LocationServices.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/MapLocationServices.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/RemoteImageLoader.h"

namespace tarn::test {

namespace {

struct Keeper
{
    const char *piece;
    StateKeeper keep;
};

std::vector<Keeper> &keepers()
{
    static std::vector<Keeper> list;
    return list;
}

// Runs deferred deletes until none is left: a screen a test let go of changes no state after it is put back.
void deleteWhatWasLetGo()
{
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class StateKeepers : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_restores.clear();
        for (const Keeper &keeper : keepers())
            m_restores.emplace_back(keeper.piece, keeper.keep());
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // A program the test launched goes first (its window, screens and observers, the application's badge and
        // notification registration), so nothing it does on its way out stays after the pieces are put back.
        tk::Application::shared()->reset();
        deleteWhatWasLetGo();
        for (auto it = m_restores.rbegin(); it != m_restores.rend(); ++it)
            if (it->second)
                it->second();
        m_restores.clear();
        deleteWhatWasLetGo();
    }

private:
    std::vector<std::pair<const char *, StateRestore>> m_restores;
};

// The files of the home folder (property lists, the current city, cached pictures): what a test wrote, changed or
// deleted there is put back, so no later test reads it instead of the shipped data. Plain files and folders only: a
// socket or link there belongs to a service with its own reset.
StateRestore keepHomeFolder()
{
    struct Entry
    {
        QByteArray bytes;
        QFileDevice::Permissions permissions;
        bool isDir = false;
    };
    const QString home = qEnvironmentVariable("TARN_HOME");
    if (home.isEmpty() || !QFileInfo(home).isDir())
        return {};
    const auto walk = [home](const std::function<void(const QString &, const QFileInfo &)> &visit) {
        QDirIterator it(home, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            visit(path, it.fileInfo());
        }
    };
    QHash<QString, Entry> before;
    walk([&before](const QString &path, const QFileInfo &info) {
        Entry entry{{}, info.permissions(), info.isDir()};
        if (!entry.isDir) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                entry.bytes = file.readAll();
        }
        before.insert(path, entry);
    });
    return [walk, before] {
        // New files go (folders stay: a service may keep the path of one it made); changed ones get their bytes
        // and modes back, deleted ones come back.
        QStringList added;
        walk([&](const QString &path, const QFileInfo &info) {
            if (!info.isDir() && !before.contains(path))
                added << path;
        });
        for (const QString &path : added)
            QFile::remove(path);
        for (auto entry = before.constBegin(); entry != before.constEnd(); ++entry) {
            const QString &path = entry.key();
            if (entry->isDir) {
                QDir().mkpath(path);
            } else {
                QFile file(path);
                bool same = false;
                if (file.open(QIODevice::ReadOnly)) {
                    same = file.readAll() == entry->bytes;
                    file.close();
                }
                if (!same) {
                    QFile::remove(path);
                    QDir().mkpath(QFileInfo(path).absolutePath());
                    if (file.open(QIODevice::WriteOnly))
                        file.write(entry->bytes);
                    file.close();
                }
            }
            if (QFileInfo(path).permissions() != entry->permissions)
                QFile::setPermissions(path, entry->permissions);
        }
    };
}

// The platform layer's pieces.
const bool g_platformKept = [] {
    // Put back last, once every other piece has written what it keeps on disk.
    keepAcrossTests("home folder", keepHomeFolder);
    // Made anew at its next use, from the settings of that moment, as at the first use in a new process.
    keepAcrossTests("location services", [] { return [] { fd::LocationServices::releaseForTesting(); }; });
    // Settings are environment variables (the service's address, time limits, vendor switches).
    keepAcrossTests("environment", [] {
        return [before = QProcessEnvironment::systemEnvironment()] {
            const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
            for (const QString &name : now.keys())
                if (!before.contains(name))
                    qunsetenv(name.toLocal8Bit().constData());
            for (const QString &name : before.keys())
                if (now.value(name) != before.value(name) || !now.contains(name))
                    qputenv(name.toLocal8Bit().constData(), before.value(name).toLocal8Bit());
            fd::Settings::reread();
        };
    });
    keepAcrossTests("bar appearance", [] {
        return [appearance = tk::NavigationBarAppearance::global()] { tk::NavigationBarAppearance::global() = appearance; };
    });
    keepAcrossTests("vendor call log", [] { return [] { sdk::CallLog::instance().clear(); }; });
    keepAcrossTests("vendor services", [] {
        return [map = sdk::MapServices::sharedServices()->apiKey(),
                search = sdk::MapSearchServices::sharedServices()->apiKey(),
                location = sdk::MapLocationServices::sharedServices()->apiKey()] {
            sdk::MapServices::sharedServices()->setApiKey(map);
            sdk::MapSearchServices::sharedServices()->setApiKey(search);
            sdk::MapLocationServices::sharedServices()->setApiKey(location);
            sdk::PushService::reset();
            sdk::WXApi::unregisterApp();
            // A pay call a test left waiting would take the next test's result.
            sdk::AlipaySDK::defaultService()->resetForTesting();
        };
    });
    keepAcrossTests("vendor script", [] {
        using sdk::VendorScript;
        const sdk::PaymentVendor vendors[] = {sdk::PaymentVendor::Alipay, sdk::PaymentVendor::WeChat,
                                              sdk::PaymentVendor::UnionPay};
        QList<QPair<sdk::PaymentVendor, std::optional<sdk::PaymentChoice>>> choices;
        for (sdk::PaymentVendor vendor : vendors)
            choices.append({vendor, VendorScript::paymentChoice(vendor)});
        return [choices, api = VendorScript::weChatApiSupported(), unregistered = VendorScript::pushUnregistered()] {
            for (const auto &[vendor, choice] : choices)
                VendorScript::setPaymentChoice(vendor, choice);
            VendorScript::setWeChatApiSupported(api);
            VendorScript::setPushUnregistered(unregistered);
        };
    });
    // Stand-ins a test registered under a screen's name go; the program's own classes come back.
    keepAcrossTests("class registry", [] {
        return [registry = tk::ClassRegistry::instance()] { tk::ClassRegistry::instance() = registry; };
    });
    keepAcrossTests("clock and device", [] {
        return [] {
            if (fd::Clock::isSetForTesting())
                fd::Clock::resetForTesting();
            fd::DeviceInfo::resetForTesting();
        };
    });
    keepAcrossTests("animations", [] {
        return [instant = tk::Animation::isInstantForTesting()] {
            tk::Animation::finishAllForTesting();
            tk::Animation::setInstantForTesting(instant);
        };
    });
    keepAcrossTests("reachability", [] {
        return [status = fd::Reachability::instance().status()] {
            if (fd::Reachability::instance().status() != status)
                fd::Reachability::instance().setStatusForTesting(status);
        };
    });
    keepAcrossTests("keyboard and first responder", [] {
        return [enabled = tk::KeyboardManager::shared()->isEnabled()] {
            tk::FirstResponder::resignCurrent();
            tk::KeyboardManager::shared()->done();
            tk::KeyboardManager::shared()->setEnabled(enabled);
        };
    });
    keepAcrossTests("message overlay", [] {
        return [style = tk::MessageOverlay::defaultStyle(), least = tk::MessageOverlay::minimumDismissTimeInterval()] {
            tk::MessageOverlay::dismiss();
            tk::MessageOverlay::setHostWindow(nullptr);
            tk::MessageOverlay::setDefaultStyle(style);
            tk::MessageOverlay::setMinimumDismissTimeInterval(least);
        };
    });
    keepAcrossTests("image cache", [] { return [] { tk::RemoteImageLoader::shared()->clearMemory(); }; });
    keepAcrossTests("cookies", [] {
        // Made before the test: made at its end, the store would take the home of a test that moved TARN_HOME,
        // since this runs before the environment is put back.
        fd::CookieStore *store = fd::CookieStore::instance();
        return [store] {
            if (!store->allCookies().isEmpty())
                store->deleteAll();
        };
    });
    keepAcrossTests("user defaults", [] {
        return [values = fd::UserDefaults::standard().dictionaryRepresentation()] {
            fd::UserDefaults &defaults = fd::UserDefaults::standard();
            const QVariantMap now = defaults.dictionaryRepresentation();
            if (now == values)
                return;
            for (auto it = now.constBegin(); it != now.constEnd(); ++it)
                if (!values.contains(it.key()))
                    defaults.remove(it.key());
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                if (now.value(it.key()) != it.value())
                    defaults.setValue(it.key(), it.value());
        };
    });
    keepAcrossTests("keyring stand-in", [] {
        // A test's secrets go with it: the in-memory keyring starts empty again, any other is the system's.
        return [memory = fd::SecureStore::usesMemoryBackend()] {
            if (memory)
                fd::SecureStore::useMemoryBackend();
            else
                fd::SecureStore::setBackend(nullptr);
        };
    });
    keepAcrossTests("opened addresses", [] { return [] { fd::UrlOpener::instance().clearOpenedUrls(); }; });
    return true;
}();

} // namespace

bool keepAcrossTests(const char *piece, StateKeeper keeper)
{
    keepers().push_back({piece, std::move(keeper)});
    return true;
}

void installStateKeepers() { ::testing::UnitTest::GetInstance()->listeners().Append(new StateKeepers); }

} // namespace tarn::test
