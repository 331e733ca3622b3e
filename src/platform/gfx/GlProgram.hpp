#pragma once
// A linked GLSL program with cached uniform locations. Compile and link errors are logged with
// the program's name and leave the program invalid (valid() false) rather than throwing.
#include "platform/core/Math.hpp"

#include <epoxy/gl.h>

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
  void use() const { glUseProgram(id_); }
  GLint location(const char* name);

  void set(const char* name, int v) { glUniform1i(location(name), v); }
  void set(const char* name, float v) { glUniform1f(location(name), v); }
  void set(const char* name, const Vec2& v) { glUniform2f(location(name), v.x, v.y); }
  void set(const char* name, const Vec3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
  void set(const char* name, const Vec4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
  void set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }

private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

} // namespace dr
