// The known locations and subjects: every value the listed names carry, rebuilt whenever the set
// of names may have changed.

#include "tarvik.h"

#include "combobox.h"
#include "filelist.h"
#include "knownvalues.h"

#include <QLineEdit>
#include <QListWidget>

void tarvik::RefreshLists()
{
    sublist->clear();
    piclocation->clearListAndText();

    // Every listed name, also those a filter hides.
    const QStringList &names = File1->AllNames();
    if (names.isEmpty())
        return;
    const KnownValues known = CollectKnownValues(names, m_separator);

    // The extension box is left showing the last listed file's extension.
    filetype->setText(known.lastExtension);
    piclocation->append(known.locations);
    sublist->addItems(known.subjects);
}
