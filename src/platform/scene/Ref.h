#pragma once
// Weak references between scene objects and components. A Ref reads as null once its target has
// been destroyed (at the end of the frame in which Destroy was called); it never dangles.
#include <memory>
#include <stdexcept>

namespace sky {

// Shared between a target and every Ref to it; the target clears it when it really goes.
struct LifeToken {
    bool alive = true;
};

// Raised when game code reaches through an empty reference; the runtime logs it at the handler
// boundary and the game goes on, as with any other failed step.
class NullReference : public std::logic_error {
public:
    NullReference() : std::logic_error("reference to a destroyed or unset object") {}
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.token() : nullptr) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; token_.reset(); }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw NullReference();
        return p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace sky
