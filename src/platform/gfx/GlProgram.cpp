/*
 * Turns a vertex and a fragment source into one linked program and feeds its uniforms. The
 * constructor compiles both stages, links them and stores the id only when all of that succeeded,
 * so a failure at any step leaves id_ at 0. The setters find the location through the cache but
 * write to whichever program is current, so use() has to come before set().
 */
#include "platform/gfx/GlProgram.hpp"

#include "platform/core/Log.hpp"

#include <epoxy/gl.h>

#include <type_traits>
#include <utility>

namespace dr {
namespace {

GLuint compile(const std::string& name, GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log::error("shader {} ({}) does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

} // namespace

std::string GlProgram::source(const char* defines, const char* body) {
  return std::string("#version 330 core\n") + defines + body;
}

GlProgram::GlProgram(const std::string& name, const char* vs, const char* fs) {
  GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion; it goes when the program does, also after a
  // failed link.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log::error("shader {} does not link: {}", name, buf);
    glDeleteProgram(p);
    return;
  }
  id_ = p;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& o) noexcept : id_(std::exchange(o.id_, 0)), locations_(std::move(o.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(o.id_, 0);
    // Locations hold only for the program they were queried from, so the cache moves together with
    // the id.
    locations_ = std::move(o.locations_);
  }
  return *this;
}

static_assert(std::is_same_v<GLuint, unsigned> && std::is_same_v<GLint, int>, "GL's id types as the header has them");

void GlProgram::use() const { glUseProgram(id_); }

void GlProgram::set(const char* name, int v) { glUniform1i(location(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(location(name), v); }
void GlProgram::set(const char* name, const Vec2& v) { glUniform2f(location(name), v.x, v.y); }
void GlProgram::set(const char* name, const Vec3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
void GlProgram::set(const char* name, const Vec4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
void GlProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }

int GlProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // A -1 is cached too, so a missing name is looked up once, and GL ignores writes to -1.
  GLint l = glGetUniformLocation(id_, name);
  locations_.emplace(name, l);
  return l;
}

} // namespace dr
