#include "findinfiles/FolderWalk.h"

#include "panels/FileMasks.h"
#include "platform/fileio/FolderEntries.h"
#include "platform/fileio/SystemErrorText.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

// Found by argument lookup for the set of folders walked.
static size_t qHash(const FolderIdentity &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.inode);
}

FolderWalk walkFolder(const QString &folder, const QString &mask, bool subfolders,
                      const std::atomic_bool *stop)
{
    FolderWalk walk;
    const QString fit = mask.trimmed().isEmpty() ? QStringLiteral("*") : mask;
    QSet<FolderIdentity> entered;
    // A stack: the subfolders of a folder are walked, in order, before its next sibling.
    std::vector<QString> pending{folder};
    // Links to folders wait until every real folder is walked, so a file is
    // named by its real path where the tree has one.
    std::vector<QString> links;
    while (!pending.empty() || !links.empty()) {
        if (pending.empty()) {
            pending.push_back(links.front());
            links.erase(links.begin());
        }
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const QString here = pending.back();
        pending.pop_back();
        const auto identity = folderIdentity(here);
        if (identity) {
            if (entered.contains(*identity)) {
                ++walk.linksNotFollowed;
                continue;
            }
            entered.insert(*identity);
        }
        int error = 0;
        auto entries = readFolderEntries(here, &error, stop);
        if (!entries) {
            walk.unreadable.append({here, systemErrorText(error)});
            continue;
        }
        std::sort(entries->files.begin(), entries->files.end());
        const QString prefix = here.endsWith(u'/') ? here : here + u'/';
        for (const QString &name : std::as_const(entries->files))
            if (FileMasks::matches(fit, name))
                walk.files.append(prefix + name);
        if (!subfolders)
            continue;
        std::sort(entries->folders.begin(), entries->folders.end());
        for (auto name = entries->folders.crbegin(); name != entries->folders.crend(); ++name) {
            const QString path = prefix + *name;
            struct stat st {};
            const bool link = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
            if (link)
                links.insert(links.begin(), path);
            else
                pending.push_back(path);
        }
    }
    return walk;
}
