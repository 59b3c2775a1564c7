// Reference counting for engine objects. Every node, action and texture carries
// its own count (an intrusive base), so a raw pointer handed around the scene
// graph can always be turned back into an owning one. A parent owns its children
// through RefPtr; a node dies when its last owner lets go.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++count_; }
    void release() {
        if (--count_ == 0) delete this;
    }
    int referenceCount() const { return count_; }

  private:
    int count_ = 0;
};

template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(p_, nullptr)) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }

  private:
    T* p_ = nullptr;
};

// Creates a counted object already held by its first owner.
template <class T, class... Args> RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace engine
