// SPDX-License-Identifier: MIT
#pragma once
// Intrusive reference counting. A new object starts at count 0; the first Ptr that holds it makes it 1.
// Hold the Ptr that create() returns until a parent (or a container) has retained the object.
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++mRefCount; }
    void release() {
        if (--mRefCount <= 0) delete this;
    }
    int32_t getReferenceCount() const { return mRefCount; }

  private:
    int32_t mRefCount = 0;
};

template <class T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : mPtr(p) {
        if (mPtr) mPtr->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.mPtr) {}
    Ptr(Ptr&& o) noexcept : mPtr(std::exchange(o.mPtr, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    ~Ptr() { reset(); }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(mPtr, o.mPtr);
        return *this;
    }
    void reset() {
        if (auto* p = std::exchange(mPtr, nullptr)) p->release();
    }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    operator T*() const { return mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }

  private:
    T* mPtr = nullptr;
};

// The create-initialise pattern: `return makeInit<T>(args...)` gives null when T::init(args...) fails.
template <class T, class... Args>
Ptr<T> makeInit(Args&&... args) {
    Ptr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

}  // namespace engine
