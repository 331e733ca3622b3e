#pragma once
// A linked GLSL program with cached uniform locations. Compile and link errors are logged with
// the program's name and leave the program invalid (valid() false) rather than throwing.
// The header keeps GL to itself: ids and locations are plain unsigned and int, as GL defines
// GLuint and GLint.
#include "platform/core/Math.hpp"

#include <string>
#include <unordered_map>

namespace dr {

class GlProgram {
public:
  GlProgram() = default;
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  // GLSL 3.30 source from a body without a version line: the version, then `defines` (lines of
  // "#define ..."), then the body. Programs built in variants share one body this way.
  static std::string source(const char* defines, const char* body);
  ~GlProgram();
  GlProgram(GlProgram&& o) noexcept;
  GlProgram& operator=(GlProgram&& o) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return id_ != 0; }
  void use() const;
  // The uniform's location (-1 when the program has none of that name), cached.
  int location(const char* name);

  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const Vec4& v);
  void set(const char* name, const Mat4& m);

private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

} // namespace dr
