// A non-owning reference to something callable, for the function arguments of
// the root finders and the integrator.
//
// It binds to a plain function (or function pointer) or to any callable object
// (a lambda, with or without captures) without allocating.  A reference to an
// object does not extend its lifetime: a lambda written in the call itself
// lives until the call returns, which is all the solvers need.  Extra inputs
// of a residual or an integrand reach it either through the caller's context
// record (the classic way) or through the lambda's captures.
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace vexnal {

template <class Sig>
class FnRef;

template <class R, class... Args>
class FnRef<R(Args...)> {
 public:
  // A plain function or function pointer (a null pointer gives an empty reference).
  FnRef(R (*fn)(Args...)) noexcept : fn_(fn), call_(fn ? &call_function : nullptr) {}

  // Any other callable object whose result converts to R.
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FnRef> && !std::is_function_v<std::remove_reference_t<F>> &&
             std::is_invocable_r_v<R, std::remove_reference_t<F>&, Args...>)
  FnRef(F&& f) noexcept  // NOLINT(bugprone-forwarding-reference-overload)
      : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_(&call_object<std::remove_reference_t<F>>) {}

  R operator()(Args... args) const { return call_(*this, std::forward<Args>(args)...); }
  explicit operator bool() const noexcept { return call_ != nullptr; }

 private:
  static R call_function(const FnRef& self, Args... args) { return self.fn_(std::forward<Args>(args)...); }
  template <class F>
  static R call_object(const FnRef& self, Args... args) {
    return (*static_cast<F*>(self.obj_))(std::forward<Args>(args)...);
  }

  union {
    void* obj_;
    R (*fn_)(Args...);
  };
  R (*call_)(const FnRef&, Args...);
};

// The residual of a root finder and the integrand of QATR: one 4-byte real in
// (by reference, a private copy), a 4-byte real out.
using RealFn = FnRef<float(float&)>;
// The residual of RTMI1D and RTMI2D: the same with an 8-byte result.
using RealFnD = FnRef<double(float&)>;

}  // namespace vexnal
