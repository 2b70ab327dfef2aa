#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

// A MenuItemSprite made from picture files. An empty selected or disabled file means none.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);

private:
    MenuItemImage() = default;
};

}  // namespace engine
