#pragma once
// Facts about the device the game runs on, set by the host program.
namespace engine {

enum class Language { English, Chinese, Other };

Language getCurrentLanguage();
void setCurrentLanguage(Language lang);

}  // namespace engine
