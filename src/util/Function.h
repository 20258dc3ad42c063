// Callables of one argument: the abstract handler, its member-function binding and the factory.
#pragma once

#include <memory>
#include <typeinfo>

/// An abstract callable of one argument; events and single callbacks hold it by shared handle.
template <typename R, typename A>
class Function {
public:
    /// Performs the call.
    virtual R operator()(A argument) = 0;
    virtual ~Function() = default;
    /// Whether this handler stands for the same callback as other; the base knows of none.
    virtual bool equals(Function<R, A> const& other) const { return false; }
};

/// Binds one object (not owned) to one of its member functions.
template <typename T, typename R, typename A>
class MemberFunction : public Function<R, A> {
public:
    using Method = R (T::*)(A);

    MemberFunction(T* object, Method method) : m_object(object), m_method(method) {}

    /// Calls the method on the object; the object must still be alive.
    R operator()(A argument) override { return (m_object->*m_method)(argument); }

    /// True only for a binding of exactly this class to the same object and method.
    bool equals(Function<R, A> const& other) const override {
        if (typeid(other) != typeid(*this)) return false;
        auto const& that = static_cast<MemberFunction const&>(other);
        return that.m_object == m_object && that.m_method == m_method;
    }

private:
    T* m_object;
    Method m_method;
};

/// A new binding of object and method under shared ownership; neither argument is checked.
template <typename T, typename R, typename A>
std::shared_ptr<MemberFunction<T, R, A>> createMemberFun(T* object, R (T::*method)(A)) {
    return std::make_shared<MemberFunction<T, R, A>>(object, method);
}
