#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
in vec2 vertexUV;
in float position;
// Not bound to a location: only sets the point size, which triangles ignore.
in float size;
uniform mat4 mvp;
uniform float zoom;
uniform float positionOffset;
out vec2 vUV;
out float vPosition;

void main()
{
    gl_Position = mvp * vertex;
    gl_PointSize = size;
    vUV = vertexUV;
    vPosition = (position + positionOffset) * zoom;
}
