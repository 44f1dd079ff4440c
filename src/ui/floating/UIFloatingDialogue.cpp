#include "ui/floating/UIFloatingDialogue.h"

#include "core/LocalString.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tweens.h"
#include "ui/UISystem.h"
#include "util/Maths.h"

namespace Kestrel::UI::Floating {
namespace {

struct Counts {
    int codeUnits = 0;  // UTF-16, markup included: the typing time in seconds
    int characters = 0; // code points without markup: what the label counts as visible
};

Counts Count(const std::string& text) {
    Counts counts;
    for (std::size_t i = 0; i < text.size();)
        counts.codeUnits += Platform::Utf8::Utf16Length(Platform::Utf8::Next(text, i));
    const std::string plain = Platform::TextLayout::StripRichText(text);
    for (std::size_t i = 0; i < plain.size(); ++counts.characters)
        Platform::Utf8::Next(plain, i);
    return counts;
}

} // namespace

void UIFloatingDialogue::Init(UIFloatTFType type) {
    typing_.Kill();
    UIFloatingBase::Init(type);
}

void UIFloatingDialogue::Init(Platform::Vector3 point, std::string_view str, int) {
    Init(UIFloatTFType::Fixed);
    SetPositionWord(point);
    if (Platform::Text* label = TextHint.Get()) {
        const std::string wrapped = Maths::GetStringOfAutoLine(LocalString::Get(str), LineLength);
        const Counts counts = Count(wrapped);
        label->supportRichText = true;
        label->text = wrapped;
        label->visibleCharacters = 0;
        const Platform::Ref<Platform::Text> typed(label);
        typing_ = Platform::Tweens::To([typed] { return typed ? typed->visibleCharacters : 0; },
                                       [typed](int shown) {
                                           if (typed)
                                               typed->visibleCharacters = shown;
                                       },
                                       counts.characters, counts.codeUnits)
                      .SetUnscaled()
                      .SetLink(label);
    }
    AfterGameTime(1, [this] { Push(); });
}

void UIFloatingDialogue::Push() {
    typing_.Kill();
    ReturnToPool(UISystem::UIName<UIFloatingDialogue>());
}

void UIFloatingDialogue::Fields(Platform::FieldVisitor& v) {
    v.Field("TextHint", TextHint);
}

} // namespace Kestrel::UI::Floating
