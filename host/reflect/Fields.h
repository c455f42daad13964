// Fields<T>: the one description of a component or record class, written once in its
// static Describe, that drives scene loading, cloning, runner probes and the inspector:
//
//   void StatusC::Describe(Fields<StatusC>& f) {
//     f.Field("characterName", &StatusC::characterName)
//      .Field("maxHealth", &StatusC::maxHealth)
//      .Operation("Death", &StatusC::Death);
//   }
//
// A base class meant to be derived from writes `template <typename T> static void
// Describe(Fields<T>& f)`, and a derived class's Describe calls it first.
//
// Field types: bool, integers, float, double, std::string, Vec2, Vec3, Quat, Color, Rect, Curve,
// enums with EnumNames, std::vector and std::array of any field type, records (classes with a
// Describe), Ref<SceneObject>, Ref<Transform>, Ref<SomeComponent>, Template, Asset<T> and
// OperationRef.
//
// [SECTION] value conversions (FieldTraits)
// [SECTION] the Fields<T> builder
// [SECTION] TypeOf<T>
#pragma once

#include <any>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "host/core/Curve.h"
#include "host/core/Math.h"
#include "host/core/SceneObject.h"
#include "host/io/Asset.h"
#include "host/io/JsonFile.h"
#include "host/io/Template.h"
#include "host/reflect/LoadContext.h"
#include "host/reflect/OperationRef.h"
#include "host/reflect/TypeInfo.h"

namespace st {

// Declared early because the Record concept below names Fields<R> before the class is defined.
template <typename T>
class Fields;

// Specialise for an enum to read and write it by name; values are 0, 1, 2... in order:
//   template <> struct EnumNames<AIState> {
//     static constexpr std::array<std::string_view, 3> names{"Idle", "Chase", "Attack"};
//   };
// An enum whose values start elsewhere names its first value: `static constexpr int first = -1;`
// makes the names -1, 0, 1...
template <typename E>
struct EnumNames;

// An enum without an EnumNames specialisation fails this test and so finds no FieldTraits;
// describing a field of that type then stops the build.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

// The requires test finds the optional `first` while compiling; an enum without it counts from 0.
template <typename E>
constexpr long long EnumFirst() {
  if constexpr (requires { EnumNames<E>::first; }) return EnumNames<E>::first;
  else return 0;
}

// Component classes are kept out even though they have a Describe: a field refers to a component
// through Ref<C> and does not hold one by value.
template <typename R>
concept Record = std::is_class_v<R> && !std::is_base_of_v<Component, R> &&
                 requires(Fields<R>& fields) { R::Describe(fields); };

// =====================================================================================
// [SECTION] value conversions (FieldTraits)
// =====================================================================================

// "a string", "a number", ...: what a JSON value is, for error messages.
std::string DescribeJson(const Json& value);
// A float as JSON in its shortest exact form (0.3f prints 0.3, not 0.30000001192092896).
Json FloatJson(float value);
// The reference of an object ("@Canvas/Panel") and of a component ("@Canvas/Panel:Text").
Json ObjectJson(const SceneObject* object);
Json ComponentJson(const Component* component);
// Splits "@Path:Component" into its object path and component part (empty when absent).
struct ReferenceParts {
  // Without the leading "@", as in "Canvas/Panel".
  std::string objectPath;
  // For an operation binding this still holds both names, "Component.Operation"; the OperationRef
  // loader splits them.
  std::string component;
};
// Null fails here like any other value that is not a string, so a loader that accepts null must
// test for it first.
ReferenceParts ParseReference(const Json& value, LoadContext& context);
// Reads a list of 2 to 4 numbers.
std::array<float, 4> ReadFloats(const Json& value, size_t minCount, size_t maxCount,
                                LoadContext& context, const char* what);

// Each specialisation supplies three functions: Load fills a value from JSON or fails through the
// context, Save gives its JSON form, and Copy fills a clone's field from the original's. Copy
// takes the CloneMap so that references can be redirected; lists and records pass it down to their
// entries, while plain values ignore it.
template <typename V>
struct FieldTraits;  // no definition: the field's type cannot be described

template <>
struct FieldTraits<bool> {
  static void Load(bool& out, const Json& in, LoadContext& context) {
    if (!in.is_boolean()) context.Fail("expected true or false, got " + DescribeJson(in));
    out = in.get<bool>();
  }
  static Json Save(bool value) { return value; }
  static void Copy(bool& clone, bool original, const CloneMap&) { clone = original; }
};

template <typename I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldTraits<I> {
  // A number written with a fraction part of zero counts as whole, so 3 and 3.0 both load as 3
  // while 3.5 is refused.
  static void Load(I& out, const Json& in, LoadContext& context) {
    double number = 0;
    if (in.is_number_integer() || in.is_number_unsigned()) {
      number = in.get<double>();
    } else if (in.is_number_float() && std::floor(in.get<double>()) == in.get<double>()) {
      number = in.get<double>();
    } else {
      context.Fail("expected a whole number, got " + DescribeJson(in));
    }
    // Compared before the cast, which would otherwise change the value: an unsigned 8-bit field
    // has the limits 0 and 255, so -1 and 300 both fail here.
    if (number < static_cast<double>(std::numeric_limits<I>::min()) ||
        number > static_cast<double>(std::numeric_limits<I>::max()))
      context.Fail("the number " + JsonExcerpt(in) + " is out of range");
    out = static_cast<I>(number);
  }
  static Json Save(I value) { return value; }
  static void Copy(I& clone, I original, const CloneMap&) { clone = original; }
};

template <typename F>
  requires std::is_floating_point_v<F>
struct FieldTraits<F> {
  static void Load(F& out, const Json& in, LoadContext& context) {
    if (!in.is_number()) context.Fail("expected a number, got " + DescribeJson(in));
    out = in.get<F>();
    // Catches a number too large for the field's type. The field has been assigned by then, so its
    // old value is gone when this fails.
    if (!std::isfinite(out)) context.Fail("the number " + JsonExcerpt(in) + " is out of range");
  }
  static Json Save(F value) {
    // Only a float needs FloatJson to get short digits; a double goes into JSON as it is.
    if constexpr (std::is_same_v<F, float>) return FloatJson(value);
    else return value;
  }
  static void Copy(F& clone, F original, const CloneMap&) { clone = original; }
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& out, const Json& in, LoadContext& context) {
    if (!in.is_string()) context.Fail("expected a string, got " + DescribeJson(in));
    out = in.get<std::string>();
  }
  static Json Save(const std::string& value) { return value; }
  static void Copy(std::string& clone, const std::string& original, const CloneMap&) {
    clone = original;
  }
};

template <>
struct FieldTraits<Vec2> {
  static void Load(Vec2& out, const Json& in, LoadContext& context) {
    auto v = ReadFloats(in, 2, 2, context, "[x, y]");
    out = {v[0], v[1]};
  }
  static Json Save(Vec2 value) { return Json::array({FloatJson(value.x), FloatJson(value.y)}); }
  static void Copy(Vec2& clone, Vec2 original, const CloneMap&) { clone = original; }
};

template <>
struct FieldTraits<Vec3> {
  static void Load(Vec3& out, const Json& in, LoadContext& context) {
    auto v = ReadFloats(in, 3, 3, context, "[x, y, z]");
    out = {v[0], v[1], v[2]};
  }
  static Json Save(Vec3 value) {
    return Json::array({FloatJson(value.x), FloatJson(value.y), FloatJson(value.z)});
  }
  static void Copy(Vec3& clone, Vec3 original, const CloneMap&) { clone = original; }
};

// Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w]; written as Euler angles.
template <>
struct FieldTraits<Quat> {
  static void Load(Quat& out, const Json& in, LoadContext& context) {
    auto v = ReadFloats(in, 3, 4, context, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    // The length of the list decides how it is read: three numbers are angles, four are quaternion
    // parts. The four go through Normalized, so they need not be typed with unit length.
    out = in.size() == 3 ? Quat::Euler(v[0], v[1], v[2]) : Normalized(Quat{v[0], v[1], v[2], v[3]});
  }
  static Json Save(Quat value) { return FieldTraits<Vec3>::Save(EulerAngles(value)); }
  static void Copy(Quat& clone, Quat original, const CloneMap&) { clone = original; }
};

// [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static void Load(Color& out, const Json& in, LoadContext& context);
  // The result is a list of four numbers even for a colour that was loaded from a "#rrggbb"
  // string.
  static Json Save(Color value) {
    return Json::array({FloatJson(value.r), FloatJson(value.g), FloatJson(value.b),
                        FloatJson(value.a)});
  }
  static void Copy(Color& clone, Color original, const CloneMap&) { clone = original; }
};

// [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static void Load(Rect& out, const Json& in, LoadContext& context) {
    auto v = ReadFloats(in, 4, 4, context, "[x, y, width, height]");
    out = {v[0], v[1], v[2], v[3]};
  }
  static Json Save(Rect value) {
    return Json::array({FloatJson(value.x), FloatJson(value.y), FloatJson(value.width),
                        FloatJson(value.height)});
  }
  static void Copy(Rect& clone, Rect original, const CloneMap&) { clone = original; }
};

// A list of keys: [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...].
template <>
struct FieldTraits<Curve> {
  static void Load(Curve& out, const Json& in, LoadContext& context);
  static Json Save(const Curve& value);
  static void Copy(Curve& clone, const Curve& original, const CloneMap&) { clone = original; }
};

template <NamedEnum E>
struct FieldTraits<E> {
  // Accepts a name, matched exactly and with its case, or a whole number in the named range. The
  // name at index i stands for first + i: with first = -1, the second name is 0. Unlike an integer
  // field, this one refuses 1.0, because only JSON integers are looked at.
  static void Load(E& out, const Json& in, LoadContext& context) {
    const auto& names = EnumNames<E>::names;
    constexpr long long first = EnumFirst<E>();
    if (in.is_string()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == in.get<std::string>()) {
          out = static_cast<E>(first + static_cast<long long>(i));
          return;
        }
    } else if (in.is_number_integer() && in.get<long long>() >= first &&
               in.get<long long>() < first + static_cast<long long>(names.size())) {
      out = static_cast<E>(in.get<int>());
      return;
    }
    // An unknown name, a number outside the range and JSON of another type all end up here, and
    // the message lists the valid names.
    std::string choices;
    for (std::string_view name : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
    context.Fail("expected one of " + choices + " (or its number), got " + JsonExcerpt(in));
  }
  static Json Save(E value) {
    // The reverse of Load's sum: with first = -1, the value 0 has index 1. A value that has no
    // name is written as its number.
    long long index = static_cast<long long>(value) - EnumFirst<E>();
    const auto& names = EnumNames<E>::names;
    return index >= 0 && index < static_cast<long long>(names.size())
               ? Json(std::string(names[static_cast<size_t>(index)]))
               : Json(static_cast<long long>(value));
  }
  static void Copy(E& clone, E original, const CloneMap&) { clone = original; }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
  static void Load(std::vector<V>& out, const Json& in, LoadContext& context) {
    if (!in.is_array()) context.Fail("expected a list, got " + DescribeJson(in));
    // Emptied first so that resize builds every entry anew. Otherwise a record entry that leaves
    // out a field would keep that field's value from the old entry at the same index.
    out.clear();
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      FieldScope scope(context, "[" + std::to_string(i) + "]");
      FieldTraits<V>::Load(out[i], in[i], context);
    }
  }
  static Json Save(const std::vector<V>& value) {
    Json list = Json::array();
    for (const V& item : value) list.push_back(FieldTraits<V>::Save(item));
    return list;
  }
  // Copies entry by entry instead of assigning the whole vector, so that references inside the
  // entries go through the map.
  static void Copy(std::vector<V>& clone, const std::vector<V>& original, const CloneMap& map) {
    clone.resize(original.size());
    for (size_t i = 0; i < original.size(); ++i) FieldTraits<V>::Copy(clone[i], original[i], map);
  }
};

// A list of a fixed length, such as the slots of a bag: at most N entries; those the list leaves
// out take their default value.
template <typename V, size_t N>
struct FieldTraits<std::array<V, N>> {
  static void Load(std::array<V, N>& out, const Json& in, LoadContext& context) {
    if (!in.is_array()) context.Fail("expected a list, got " + DescribeJson(in));
    if (in.size() > N)
      context.Fail("expected a list of at most " + std::to_string(N) + " entries, got " +
                   std::to_string(in.size()));
    for (size_t i = 0; i < N; ++i) {
      // Every slot is reset, including those the list does reach, so a record entry that leaves
      // out a field gets the default and not the slot's old value. With N = 4 and a list of two,
      // slots 0 and 1 are then loaded and slots 2 and 3 stay at V{}.
      out[i] = V{};
      if (i >= in.size()) continue;
      FieldScope scope(context, "[" + std::to_string(i) + "]");
      FieldTraits<V>::Load(out[i], in[i], context);
    }
  }
  static Json Save(const std::array<V, N>& value) {
    Json list = Json::array();
    for (const V& item : value) list.push_back(FieldTraits<V>::Save(item));
    return list;
  }
  static void Copy(std::array<V, N>& clone, const std::array<V, N>& original,
                   const CloneMap& map) {
    for (size_t i = 0; i < N; ++i) FieldTraits<V>::Copy(clone[i], original[i], map);
  }
};

// Declared ahead of its definition because the record traits below call it, while its body needs
// the Fields builder further down.
template <typename T>
const TypeInfo& TypeOf();

template <Record R>
struct FieldTraits<R> {
  // Goes by the keys in the JSON, not by the described fields: a field the JSON leaves out keeps
  // the value it already has in `out`. Loading over a used record therefore merges into it.
  static void Load(R& out, const Json& in, LoadContext& context) {
    if (!in.is_object()) context.Fail("expected an object, got " + DescribeJson(in));
    const TypeInfo& info = TypeOf<R>();
    for (auto& [key, value] : in.items()) {
      const FieldInfo* field = info.FindField(key);
      // Opened before the test for an unknown field, because the message names the record but not
      // the key; the key is known from the scope.
      FieldScope scope(context, key);
      if (!field) context.Fail("unknown field of " + info.name);
      field->load(&out, value, context);
    }
  }
  // Writes every described field, also one that still has its default value.
  static Json Save(const R& value) {
    Json object = Json::object();
    for (const FieldInfo& field : TypeOf<R>().fields) object[field.name] = field.save(&value);
    return object;
  }
  // Goes by the description, not by the record's own assignment: a member that Describe does not
  // name keeps whatever value the clone has.
  static void Copy(R& clone, const R& original, const CloneMap& map) {
    for (const FieldInfo& field : TypeOf<R>().fields) field.copy(&clone, &original, map);
  }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
  static void Load(Ref<SceneObject>& out, const Json& in, LoadContext& context);
  static Json Save(const Ref<SceneObject>& value) { return ObjectJson(value.get()); }
  // The clone stores what the map gives back for the original's object, not the original pointer
  // itself.
  static void Copy(Ref<SceneObject>& clone, const Ref<SceneObject>& original, const CloneMap& map) {
    clone = Ref<SceneObject>(map.Map(original.get()));
  }
};

template <>
struct FieldTraits<Ref<Transform>> {
  static void Load(Ref<Transform>& out, const Json& in, LoadContext& context);
  static Json Save(const Ref<Transform>& value) {
    return ObjectJson(value ? &value->object() : nullptr);
  }
  static void Copy(Ref<Transform>& clone, const Ref<Transform>& original, const CloneMap& map) {
    // Maps the object that owns the transform and takes the transform from the result. An unset
    // reference has to be sorted out first, since both the original and the mapped object are
    // dereferenced; for a set reference the map must give back an object.
    clone = original ? Ref<Transform>(&map.Map(&original->object())->transform()) : nullptr;
  }
};

// Finds the component a reference names: the one of that type name ("@Creature:StatusC"), or
// the first of class C when the reference names only the object.
Component* ResolveComponent(const Json& in, LoadContext& context, const TypeInfo& wanted);

template <typename C>
  requires std::is_base_of_v<Component, C>
struct FieldTraits<Ref<C>> {
  static void Load(Ref<C>& out, const Json& in, LoadContext& context) {
    // The downcast holds because ResolveComponent returns only a component that passed the
    // `matches` test of TypeOf<C>(), a dynamic_cast to C.
    out = in.is_null() ? nullptr
                       : static_cast<C*>(ResolveComponent(in, context, TypeOf<C>()));
  }
  static Json Save(const Ref<C>& value) { return ComponentJson(value.get()); }
  static void Copy(Ref<C>& clone, const Ref<C>& original, const CloneMap& map) {
    // The map works on Component pointers, so the pointer goes up to Component and back. The cast
    // back needs the mapped component to be a C as well, or null.
    clone = Ref<C>(static_cast<C*>(map.Map(static_cast<Component*>(original.get()))));
  }
};

template <>
struct FieldTraits<Template> {
  static void Load(Template& out, const Json& in, LoadContext& context);
  static Json Save(const Template& value) {
    return value ? Json("@template:" + value.name()) : Json(nullptr);
  }
  static void Copy(Template& clone, const Template& original, const CloneMap&) {
    clone = original;
  }
};

// The asset part of "@asset:sounds/roar", or a failure naming what was expected.
std::string AssetName(const Json& in, LoadContext& context);

template <typename T>
struct FieldTraits<Asset<T>> {
  static void Load(Asset<T>& out, const Json& in, LoadContext& context) {
    if (in.is_null()) {
      out = {};
      return;
    }
    // The asset is loaded while the field is read, so a failure is reported at the field that
    // names it, with the loader's own error text.
    auto loaded = context.assets().template Load<T>(AssetName(in, context));
    if (!loaded) context.Fail(loaded.error());
    out = *loaded;
  }
  static Json Save(const Asset<T>& value) {
    return value ? Json("@asset:" + value.name()) : Json(nullptr);
  }
  static void Copy(Asset<T>& clone, const Asset<T>& original, const CloneMap&) {
    clone = original;
  }
};

template <>
struct FieldTraits<OperationRef> {
  static void Load(OperationRef& out, const Json& in, LoadContext& context);
  static Json Save(const OperationRef& value);
  // The operation's name and argument are taken over as they are; only the target goes through the
  // map.
  static void Copy(OperationRef& clone, const OperationRef& original, const CloneMap& map) {
    clone = original;
    clone.target = Ref<Component>(map.Map(original.target.get()));
  }
};

// =====================================================================================
// [SECTION] the Fields<T> builder
// =====================================================================================

namespace detail {

// Type tests for KindOf: the general form says no, and the specialisations say yes for a vector or
// array of whatever entry type.
template <typename V>
struct IsList : std::false_type {};
template <typename V>
struct IsList<std::vector<V>> : std::true_type {};
template <typename V, size_t N>
struct IsList<std::array<V, N>> : std::true_type {};

template <typename V>
struct IsRef : std::false_type {};
template <typename V>
struct IsRef<Ref<V>> : std::true_type {};

// Labels a field with its broad kind; how the value is converted is chosen separately, by
// FieldTraits. The first match wins, so bool must come before the arithmetic test, which would
// call it a Number. A type that passes none of the tests becomes Other.
template <typename V>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<V, bool>) return FieldKind::Flag;
  else if constexpr (std::is_arithmetic_v<V>) return FieldKind::Number;
  else if constexpr (std::is_same_v<V, std::string>) return FieldKind::Text;
  else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) return FieldKind::Vector;
  else if constexpr (std::is_same_v<V, Quat>) return FieldKind::Rotation;
  else if constexpr (std::is_same_v<V, Color>) return FieldKind::Colour;
  else if constexpr (std::is_same_v<V, Rect>) return FieldKind::Rect;
  else if constexpr (NamedEnum<V>) return FieldKind::Enum;
  else if constexpr (IsList<V>::value) return FieldKind::List;
  else if constexpr (Record<V>) return FieldKind::Record;
  else if constexpr (IsRef<V>::value) return FieldKind::Reference;
  else return FieldKind::Other;
}

// Recovers the typed owner from an untyped pointer. For a component the pointer must have been
// made from a Component*, for a record from a pointer to the record itself, as the record traits
// do with &out.
template <typename T>
T* Self(void* owner) {
  // The Component part of a class need not lie at its start, so a void* made from a Component*
  // must first become a Component* again; only then can static_cast adjust the address to T.
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(static_cast<Component*>(owner));
  else
    return static_cast<T*>(owner);
}

// Borrows the cast above; the result is const again, so callers cannot write through it.
template <typename T>
const T* Self(const void* owner) {
  return Self<T>(const_cast<void*>(owner));
}

// An argument passed to a named operation from C++ code, converted to its parameter type:
// exact type, or between numbers.
template <typename A>
bool ArgumentAs(const std::any& argument, A& out) {
  // any_cast matches the stored type exactly: an int is not found when a float is asked for, which
  // is why the attempts below are needed.
  if (const A* exact = std::any_cast<A>(&argument)) {
    out = *exact;
    return true;
  }
  // Converts as a C++ cast does: an int 3 becomes 3.0f for a float parameter, and a float 2.7
  // becomes 2 for an int one. Numbers stored with another type than these four, such as long, are
  // not converted.
  if constexpr (std::is_arithmetic_v<A>) {
    if (auto* i = std::any_cast<int>(&argument)) return out = static_cast<A>(*i), true;
    if (auto* f = std::any_cast<float>(&argument)) return out = static_cast<A>(*f), true;
    if (auto* d = std::any_cast<double>(&argument)) return out = static_cast<A>(*d), true;
    if (auto* b = std::any_cast<bool>(&argument)) return out = static_cast<A>(*b), true;
  }
  // A string literal put into a std::any is stored as const char*, not as std::string.
  if constexpr (std::is_same_v<A, std::string>) {
    if (auto* text = std::any_cast<const char*>(&argument)) return out = *text, true;
  }
  return false;
}

}  // namespace detail

// Fills a TypeInfo while a Describe runs. Each call wraps a member pointer in closures that take
// an untyped owner or a plain Component, so code that holds the finished TypeInfo can load, save,
// copy or call without knowing T. The calls return the builder itself, which allows chaining.
template <typename T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info_(info) {}

  template <typename V, typename C>
  Fields& Field(std::string name, V C::*member) {
    // C may be a base of T: when a base class's Describe runs with Fields<T>, &Base::member still
    // has the base in its type. Entries are appended in the order of the calls and names are not
    // compared, so each name should be given once.
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [member](void* owner, const Json& value, LoadContext& context) {
          FieldTraits<V>::Load(detail::Self<T>(owner)->*member, value, context);
        },
        [member](const void* owner) { return FieldTraits<V>::Save(detail::Self<T>(owner)->*member); },
        [member](void* clone, const void* original, const CloneMap& map) {
          // Both sides are reached through the same member pointer, which is all the closure
          // captures; it holds no object.
          FieldTraits<V>::Copy(detail::Self<T>(clone)->*member,
                               detail::Self<T>(original)->*member, map);
        },
        detail::KindOf<V>()});
    return *this;
  }

  // An operation without an argument, callable by name (messages, delayed calls, buttons). One
  // that returns a Routine is started as a routine of the component.
  template <typename R, typename C>
  Fields& Operation(std::string name, R (C::*operation)()) {
    static_assert(std::is_base_of_v<Component, T>, "only components have operations");
    info_.operations.push_back(OperationInfo{
        std::move(name), false,
        [operation](Component& target, const std::any&) {
          // `target` must really be a T, as it is when the operation was found through the
          // component's own type().
          Run(static_cast<T&>(target), [&](T& self) { return (self.*operation)(); });
          return true;
        },
        {}});
    return *this;
  }

  // The argument takes one of two ways in. C++ code passes a std::any, which ArgumentAs converts;
  // a scene file's JSON is parsed by the last closure into a std::any that holds exactly Arg, so
  // it later meets the exact match in ArgumentAs.
  template <typename R, typename C, typename A>
  Fields& Operation(std::string name, R (C::*operation)(A)) {
    static_assert(std::is_base_of_v<Component, T>, "only components have operations");
    using Arg = std::decay_t<A>;
    info_.operations.push_back(OperationInfo{
        std::move(name), true,
        [operation](Component& target, const std::any& argument) {
          // Arg is the parameter type without const and reference, so `const std::string&` is held
          // here as a std::string. It must have a default constructor.
          Arg value{};
          // False tells the caller that the argument did not fit and that the operation was not
          // called.
          if (!detail::ArgumentAs(argument, value)) return false;
          Run(static_cast<T&>(target), [&](T& self) { return (self.*operation)(value); });
          return true;
        },
        [](const Json& argument, LoadContext& context) -> std::any {
          Arg value{};
          FieldTraits<Arg>::Load(value, argument, context);
          return value;
        }});
    return *this;
  }

 private:
  // Picks the branch by the operation's return type while compiling. The call inside decltype is
  // not carried out, so the operation is called once. A result other than a Routine is dropped.
  template <typename Call>
  static void Run(T& self, Call call) {
    if constexpr (std::is_same_v<decltype(call(self)), Routine>)
      self.StartRoutine(call(self));
    else
      call(self);
  }

  // The TypeInfo being filled. It must outlive the builder, but the stored closures do not refer
  // to it.
  TypeInfo& info_;
};

// =====================================================================================
// [SECTION] TypeOf<T>
// =====================================================================================

namespace detail {

// A hook counts as overridden when &T::Hook no longer names Component's own.
template <typename T>
constexpr unsigned HookMask() {
  using Hook = void (Component::*)();
  // A pointer to an inherited member has the type of the class that declares it, so &T::Update is
  // a Component pointer until T, or a class between the two, declares its own. Each hook must be
  // accessible and not overloaded in T, or taking its address does not compile.
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), Hook>) mask |= kHookGui;
  return mask;
}

template <typename T>
TypeInfo BuildTypeInfo() {
  TypeInfo info;
  // Without kTypeName the name is typeid's, whose spelling depends on the compiler, so a component
  // that scene files name needs the constant. It is also inherited: a derived class that does not
  // declare its own takes its base's name.
  if constexpr (requires { T::kTypeName; })
    info.name = std::string(T::kTypeName);
  else
    info.name = typeid(T).name();
  if constexpr (std::is_base_of_v<Component, T>) {
    info.hooks = HookMask<T>();
    // An abstract base can be described and matched but not made, so its `create` is left unset.
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
    // The dynamic_cast also accepts classes derived from T, which lets a Ref to a base class point
    // at a derived component.
    info.matches = [](const Component& component) {
      return dynamic_cast<const T*>(&component) != nullptr;
    };
  }
  Fields<T> fields(info);
  // A class without a usable Describe gets type info with no fields or operations. An inherited
  // Describe counts if it is a template that accepts Fields<T>; one written for Fields of the base
  // alone does not.
  if constexpr (requires { T::Describe(fields); }) T::Describe(fields);
  return info;
}

}  // namespace detail

template <typename T>
const TypeInfo& TypeOf() {
  // Built on first use and shared from then on, so references to it stay valid until the program
  // exits. Describe must not ask for TypeOf of its own class, as that would re-enter this
  // initialization. The traits ask for it inside Load, Save and Copy, after the build, so two
  // components can hold Refs to each other.
  static const TypeInfo info = detail::BuildTypeInfo<T>();
  return info;
}

}  // namespace st
