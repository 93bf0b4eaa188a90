/*
 * Runs a tool on the Windows-1250 bytes of a text and decodes its result back, passing a refusal
 * on as nothing.
 */
#include "tools/SingleByteForm.h"

#include "platform/codepage/Windows1250.h"

namespace SingleByteForm {

std::optional<QString> apply(const QString &text, const Transform &transform)
{
    const std::optional<QByteArray> result = transform(Windows1250::encode(text));
    if (!result)
        return std::nullopt;
    return Windows1250::decode(*result);
}

} // namespace SingleByteForm
