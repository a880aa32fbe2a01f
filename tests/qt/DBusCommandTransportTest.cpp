#include "platform/qt/DBusCommandTransport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace horvane {
namespace {

// The bus name of a folder's program: the application ID for the menu entry's folder however
// the path reaches it, else a name made from the folder's real path, the same through a link.
TEST(DBusCommandTransportTest, AFolderIsNamedByItsRealPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString menu = dir.path() + QStringLiteral("/config/horvane");
    const QString clocks = dir.path() + QStringLiteral("/clocks");
    ASSERT_TRUE(QDir().mkpath(menu) && QDir().mkpath(clocks));
    ASSERT_TRUE(QFile::link(menu, dir.path() + QStringLiteral("/menu-link")));
    ASSERT_TRUE(QFile::link(clocks, dir.path() + QStringLiteral("/clocks-link")));
    const auto name = [&](const QString& folder) {
        return DBusCommandTransport::serviceName(folder.toStdString(), menu.toStdString());
    };
    EXPECT_EQ(name(menu), QStringLiteral("io.github.horvane.horvane"));
    EXPECT_EQ(name(dir.path() + QStringLiteral("/menu-link")),
              QStringLiteral("io.github.horvane.horvane"));
    EXPECT_EQ(name(menu + QStringLiteral("/")), QStringLiteral("io.github.horvane.horvane"));
    EXPECT_EQ(name(QStringLiteral("/")),
              QStringLiteral("io.github.horvane.horvane.Folder_8a5edab282632443"));
    EXPECT_EQ(name(dir.path() + QStringLiteral("/clocks-link")), name(clocks));
    EXPECT_NE(name(clocks), name(menu));
}

} // namespace
} // namespace horvane
