#pragma once
// Model: the root of every record, message and packet of the protocol.
//
// A record declares its fields once, with one macro at the end of its class; the field
// list is its JSON schema. Every field is a JSON key of the same name. Writing puts a
// record's own fields first, in list order, then its base's, and writes nulls. Reading
// creates the record, sets every declared field to zero/false/null/the zero date (so
// no constructor default survives), and fills only the keys present; unknown keys are
// skipped; a wrong value type is a JsonError.
//
// Field types (model/codec/Types.h): bool, std::int32_t, std::int64_t, double, Text, DateTime,
// OptDate, Bytes (Base64), JsonValue (kept as received), enumerations of MODEL_ENUM
// (by name), Ref<Record>, std::optional<ValueRecord>, std::vector / List, std::map / Map
// with std::string or integer keys (decimal key text), and any nesting of these.
//
// Example: a record, a derived record, a plain value record and a registered message.
//
//   // model/Piece.h
//   class Piece : public Model {
//    public:
//     struct PiecePosition {                       // not a Model: no virtuals, no type name
//       std::int32_t x = 0;
//       std::int32_t y = 0;
//       MODEL_VALUE_RECORD(PiecePosition, x, y)
//     };
//     MODEL_NESTED_ENUM(PieceType, PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING)
//
//     Piece() = default;                          // every record needs a default constructor
//     bool pieceWhite = false;
//     Text pieceType;
//     std::int32_t pieceMovesMade = 0;
//     MODEL_RECORD(Piece, Model, "com.orvek.tabby.game.model.Piece",
//                  pieceWhite, pieceType, pieceMovesMade)
//   };
//
//   // A derived record: writes "shade", then Piece's fields.
//   class ShadedPiece : public Piece {
//    public:
//     Text shade;
//     MODEL_RECORD(ShadedPiece, Piece, "com.orvek.tabby.game.model.ShadedPiece", shade)
//   };
//
//   // model/request/RequestSetName.h: a message. The constructor hands the full type name to
//   // RequestMessage, which sets "_class", a new "requestID" and the schedule.
//   class RequestSetName : public RequestMessage {
//    public:
//     RequestSetName() : RequestMessage(kTypeName) {}
//     explicit RequestSetName(Text playerName)
//         : RequestMessage(kTypeName), requestPlayerName(std::move(playerName)) {}
//     Text requestPlayerName;
//     MODEL_RECORD(RequestSetName, RequestMessage,
//                  "com.orvek.tabby.game.model.request.RequestSetName", requestPlayerName)
//   };
//   // ...and one line in model/MessageTypes.cpp, so "_class" resolves to it:
//   //   registry.Register<RequestSetName>();
//
// A class that names a discriminator key (MODEL_DISCRIMINATOR, as RequestMessage,
// ResponseMessage and Config do) writes that key first, holding its concrete type name,
// when it is the outermost record of a document (or an element of an outermost list
// or map); nested records write the field in place with its stored value. Reading an
// outermost record resolves the key's value through TypeRegistry (model/codec/TypeRegistry.h).
//
// Class templates (Pair<T1, T2>) use the same macro; a base with a comma in its name
// goes through an alias first: `using PairBase = Pair<T1, T2>;`. A JSON key that is a
// C++ keyword cannot be a member name; such a record writes its field visit by hand:
//   template <class Visit>
//   static constexpr void VisitOwnFields(Visit&& visit) { visit("new", &C::new_); }
//
// Abstract records (RequestMessage, ResponseMessage, Config) use MODEL_ABSTRACT_RECORD:
// the same, without the type-name override, so only concrete classes can be created.
//
// Where things are: JsonUtil (model/codec/JsonUtil.h) writes and reads text; CodecUtil
// (model/codec/CodecUtil.h) holds zlib, Base64 and digests (net/ re-exports both); its log
// lines go through ModelLog (model/codec/ModelLog.h); errors are
// model::JsonError; log output of a record goes through LogView (secrets left out).
// The match records also bring Lobby (a table holds one) and RequestMatchAction /
// ResponseMatchAction (a match holds them): model/config/Lobby.h, model/request/RequestMatchAction.h,
// model/response/ResponseMatchAction.h.
#include <string_view>

#include "model/codec/Types.h"

namespace model {

class Model {
 public:
  virtual ~Model() = default;

  // Chain ends: Model has no fields and names no discriminator.
  using ModelBase = void;
  template <class Visit>
  static constexpr void VisitOwnFields(Visit&&) {}
  static constexpr std::string_view kDiscriminatorKey{};

  // Full type name ("com.orvek.tabby.game.model.request.RequestSetName").
  virtual std::string_view TypeName() const = 0;
  // The discriminator key this class writes first at top level; empty for none.
  virtual std::string_view DiscriminatorKey() const = 0;
  // The record's fields in writing order (own fields, then the bases'), into an object.
  virtual void WriteFields(Json& out) const = 0;
  // Fills the fields whose keys `in` (an object) holds; throws JsonError.
  virtual void ReadFields(const Json& in) = 0;
  // Every declared field to zero, false, null or the zero date.
  virtual void ResetFields() = 0;

 protected:
  Model() = default;
  Model(const Model&) = default;
  Model& operator=(const Model&) = default;
  Model(Model&&) = default;
  Model& operator=(Model&&) = default;
};

}  // namespace model

// The record macros expand to calls into the codec.
#include "model/codec/JsonCodec.h"  // IWYU pragma: export

#define MODEL_PARENS_ ()
#define MODEL_EXPAND_(...) MODEL_EXPAND4_(MODEL_EXPAND4_(MODEL_EXPAND4_(MODEL_EXPAND4_(__VA_ARGS__))))
#define MODEL_EXPAND4_(...) MODEL_EXPAND3_(MODEL_EXPAND3_(MODEL_EXPAND3_(MODEL_EXPAND3_(__VA_ARGS__))))
#define MODEL_EXPAND3_(...) MODEL_EXPAND2_(MODEL_EXPAND2_(MODEL_EXPAND2_(MODEL_EXPAND2_(__VA_ARGS__))))
#define MODEL_EXPAND2_(...) MODEL_EXPAND1_(MODEL_EXPAND1_(MODEL_EXPAND1_(MODEL_EXPAND1_(__VA_ARGS__))))
#define MODEL_EXPAND1_(...) __VA_ARGS__
#define MODEL_FOR_EACH_(macro, cls, ...) __VA_OPT__(MODEL_EXPAND_(MODEL_FOR_EACH_HELPER_(macro, cls, __VA_ARGS__)))
#define MODEL_FOR_EACH_HELPER_(macro, cls, first, ...) \
  macro(cls, first) __VA_OPT__(MODEL_FOR_EACH_AGAIN_ MODEL_PARENS_(macro, cls, __VA_ARGS__))
#define MODEL_FOR_EACH_AGAIN_() MODEL_FOR_EACH_HELPER_
#define MODEL_FIELD_(Class, name) visit(std::string_view(#name), &Class::name);

// The field list: one call of `visit(key, member pointer)` per field, in order. (No
// tuple: a tuple of fifty fields costs more to compile than everything else here.)
#define MODEL_FIELD_LIST_(Class, ...)                                        \
  template <class Visit>                                                     \
  static constexpr void VisitOwnFields([[maybe_unused]] Visit&& visit) {     \
    MODEL_FOR_EACH_(MODEL_FIELD_, Class, __VA_ARGS__)                        \
  }

// The discriminator key of this class and every class derived from it.
#define MODEL_DISCRIMINATOR(key) static constexpr std::string_view kDiscriminatorKey = key;

#define MODEL_ABSTRACT_RECORD(Class, Base, FullTypeName, ...)        \
 public:                                                            \
  using ModelBase = Base;                                           \
  static constexpr std::string_view kTypeName = FullTypeName;       \
  MODEL_FIELD_LIST_(Class __VA_OPT__(, ) __VA_ARGS__)

#define MODEL_RECORD(Class, Base, FullTypeName, ...)                                          \
  MODEL_ABSTRACT_RECORD(Class, Base, FullTypeName __VA_OPT__(, ) __VA_ARGS__)                 \
  std::string_view TypeName() const override { return kTypeName; }                            \
  std::string_view DiscriminatorKey() const override { return Class::kDiscriminatorKey; }     \
  void WriteFields(::model::Json& out) const override { ::model::detail::WriteChain(*this, out); } \
  void ReadFields(const ::model::Json& in) override { ::model::detail::ReadChain(in, *this); }     \
  void ResetFields() override { ::model::detail::ResetChain(*this); }

// A plain nested record that is not a Model: no type name, never polymorphic.
#define MODEL_VALUE_RECORD(Class, ...) \
 public:                              \
  using ModelBase = void;             \
  MODEL_FIELD_LIST_(Class __VA_OPT__(, ) __VA_ARGS__)
