#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
in vec2 vertexUV;
uniform mat4 mvp;
// Places the glyph quad.
uniform vec3 offset;
uniform vec4 color;
out vec2 vUV;
out vec4 vColor;

void main()
{
    gl_Position = mvp * vec4(vertex.xyz + offset, vertex.w);
    vUV = vertexUV;
    vColor = color;
}
