#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

// A file system of a few kilobytes (tmpfs) mounted on a temporary folder
// while the object lives, so that a test can fill it or make it read-only.
// Mounting needs root; whyNot() says what stood in the way.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes = 64)
    {
        if (::geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a small file system needs root");
            return;
        }
        if (!m_dir.isValid()) {
            m_whyNot = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", mountPoint().constData(), "tmpfs", 0, options.constData()) != 0) {
            m_whyNot = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(mountPoint().constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Empty when it worked, else why not.
    QString makeReadOnly()
    {
        if (::mount("tmpfs", mountPoint().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }

private:
    QByteArray mountPoint() const { return QFile::encodeName(m_dir.path()); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};
