#include "barlist/FlatFileReplay.h"

namespace cv {

void replayFlatFileBars(Form3& editor, const ListKey& key, const FlatFileContents& contents)
{
    // Not connected yet (see the header): the replay comes with the editor's session object.
    Q_UNUSED(editor);
    Q_UNUSED(key);
    Q_UNUSED(contents);
}

} // namespace cv
